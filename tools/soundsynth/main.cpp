// ironroute_soundsynth: writes one 16-bit mono WAV file per sound recipe.
// Usage: ironroute_soundsynth --out <folder> <recipe.json | folder>...

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioError.h"
#include "platform/audio/SoundSynth.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <map>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The recipe files named on the command line; a folder stands for its *.json
// files, in name order so runs are repeatable.
std::vector<fs::path> CollectRecipes(const std::vector<fs::path>& inputs) {
    // Inputs keep their command-line order and only a folder's own files are sorted. Duplicates
    // stay in: a file named both directly and through its folder is listed twice, which Synthesise
    // then rejects as a name clash.
    std::vector<fs::path> recipes;
    for (const fs::path& input : inputs) {
        // Everything that isn't a folder passes through whatever its extension, even a missing
        // path, which is left for the loading step.
        if (!fs::is_directory(input)) {
            recipes.push_back(input);
            continue;
        }
        std::vector<fs::path> found;
        // Subfolders are not entered, and the extension must match exactly, so "a.JSON" is
        // skipped.
        for (const auto& entry : fs::directory_iterator(input)) {
            if (entry.is_regular_file() && entry.path().extension() == ".json") {
                found.push_back(entry.path());
            }
        }
        std::sort(found.begin(), found.end());
        recipes.insert(recipes.end(), found.begin(), found.end());
    }
    return recipes;
}

// Loads, checks and writes one recipe at a time, so when a later one throws, the WAV files already
// written stay in the folder.
void Synthesise(const std::vector<fs::path>& recipes, const fs::path& outputDir) {
    fs::create_directories(outputDir);
    std::map<std::string, fs::path> written;  // name -> the recipe that made it
    for (const fs::path& file : recipes) {
        const platform::SoundRecipe recipe = platform::SoundSynth::LoadRecipe(file);
        // The output is named after the recipe's name, not its file, so two files can ask for the
        // same WAV. Checking before writing keeps the second from overwriting the first.
        if (const auto clash = written.find(recipe.name); clash != written.end()) {
            throw platform::AudioError(file.string() + ": name: '" + recipe.name +
                                       "' is also the name in " + clash->second.string() +
                                       "; each sound needs its own name");
        }
        written.emplace(recipe.name, file);
        const fs::path output = outputDir / (recipe.name + ".wav");
        platform::SoundSynth::Synthesise(recipe)->SaveWav(output);
        std::cout << "wrote " << output.string() << '\n';
    }
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Synthesises sound recipes (JSON) into 16-bit mono WAV files."};
    fs::path outputDir;
    std::vector<fs::path> inputs;
    app.add_option("-o,--out", outputDir, "folder for the WAV files (created when missing)")
        ->required();
    app.add_option("recipes", inputs, "recipe files, or folders of *.json recipes")->required();
    CLI11_PARSE(app, argc, argv);

    // Collecting is inside the try as well, so an unreadable folder also ends in a message and
    // exit code 1.
    try {
        Synthesise(CollectRecipes(inputs), outputDir);
    } catch (const std::exception& error) {
        std::cerr << "ironroute_soundsynth: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
