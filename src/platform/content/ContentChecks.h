#pragma once

#include "platform/content/ContentIssue.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace platform {

// Problems that show only once content is built: a list entry left empty, two
// lists that must match in length, an index past the points of the spline a
// field refers to. A registered type declares them in
//
//   void CheckContent(ContentChecks& checks) const;
//
// which `ironroute validate` and the game's start-up check run on every built
// scene and template. Each problem names the file and where in the built
// object it sits ("Route/PathController._pathBehaviors[2]").
class ContentChecks {
public:
    explicit ContentChecks(std::string file) : _file(std::move(file)) {}

    // Reports a problem at `where` below the object being checked ("" for the object itself).
    void Problem(std::string_view where, std::string message);

    // Runs the check of `object`'s own (dynamic) type, if it has one, with
    // problems placed below `where`. Plain objects a component holds (steps,
    // strategies) are checked this way by their holder.
    template <class T>
    void Nested(std::string_view where, const T& object) {
        NestedErased(where, typeid(object), dynamic_cast<const void*>(&object));
    }
    // The index of list entry i for `where`: "_steps" → "_steps[3]".
    static std::string Entry(std::string_view field, std::size_t index);

    const std::vector<ContentIssue>& Issues() const { return _issues; }

    // Used by validation: checks one built component of `type`, at `where`.
    void CheckObject(std::string_view where, const std::type_info& type, const void* object);

private:
    void NestedErased(std::string_view where, const std::type_info& type, const void* object);

    std::string _file;
    std::string _where;
    std::vector<ContentIssue> _issues;
};

}  // namespace platform
