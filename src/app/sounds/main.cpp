// chute_sounds <output-folder> [content-folder]
//
// Loads every audio clip under data/sounds of the content folder (by default
// $CHUTE_CONTENT_DIR, else ./content), synthesising those made from recipes and songs, and writes each
// to <output-folder>/<Name>.wav (16-bit PCM at the clip's frequency), so a recipe can be heard
// and measured while it is tuned.
//
// Exit status: 0 when every clip was written, 1 when a clip cannot be loaded or written, 2 for a
// wrong command line.

#include "engine/audio/AudioClip.h"
#include "engine/audio/WavFile.h"
#include "engine/content/Resources.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3 || argv[1][0] == '-') {
        std::fprintf(stderr, "usage: chute_sounds <output-folder> [content-folder]\n");
        return 2;
    }
    const std::filesystem::path output = argv[1];
    if (argc == 3) {
        Engine::Resources::SetContentRoot(argv[2]);
    }
    std::error_code failure;
    std::filesystem::create_directories(output, failure);
    std::vector<Engine::AudioClip*> clips;
    std::string error;
    if (!Engine::Resources::LoadAll<Engine::AudioClip>("data/sounds", clips, &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    for (Engine::AudioClip* clip : clips) {
        clip->MakeSamplesNow();
        const std::string file = (output / (clip->name + ".wav")).string();
        if (!Engine::WavFile::Write(file, clip->data(), clip->channels(), clip->frequency(), error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
        std::printf("%s: %.3f s\n", file.c_str(), static_cast<double>(clip->length()));
    }
    return 0;
}
