#pragma once

#include "platform/content/ContentIssue.h"

#include <vector>

namespace platform {
class ContentLibrary;
}  // namespace platform

namespace Implementations::Game {

// A pack check for validation: every start screen (a FirstScreen anywhere in
// a scene or template) offers levels 1 to its `_levelCount`, and each of them
// must be in every level table of the pack, or picking one would leave the
// player on a result screen of a level that never loads.
void CheckStartScreenLevelCount(platform::ContentLibrary& library, std::vector<platform::ContentIssue>& issues);

}  // namespace Implementations::Game
