#include "platform_sdl/SdlAudioDevice.h"

#include "platform/Log.h"

#include <array>

namespace engine {

namespace {
constexpr std::array<std::string_view, 2> kClipExtensions{".ogg", ".wav"};
}

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(const ResourceProvider& resources, std::size_t effectCount) {
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Write(std::string("the audio output cannot be opened: ") + Mix_GetError());
        return nullptr;
    }
    return std::unique_ptr<SdlAudioDevice>(new SdlAudioDevice(resources, effectCount));
}

SdlAudioDevice::SdlAudioDevice(const ResourceProvider& resources, std::size_t effectCount) : _resources(resources) {
    // Player i drives mixer channel i; DropCachedClips relies on this when it walks the channels
    // by the number of players.
    Mix_AllocateChannels(static_cast<int>(effectCount));
    for (std::size_t i = 0; i < effectCount; ++i) {
        _effects.push_back(std::make_unique<SdlEffectPlayer>(*this, static_cast<int>(i)));
    }
}

SdlAudioDevice::~SdlAudioDevice() {
    // Playback stops first so that nothing still reads the chunks and music freed below; the mixer
    // closes only after both caches are emptied.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [name, chunk] : _chunks) {
        if (chunk != nullptr) {
            Mix_FreeChunk(chunk);
        }
    }
    for (auto& [name, stream] : _streams) {
        if (stream.music != nullptr) {
            Mix_FreeMusic(stream.music);
        }
    }
    Mix_CloseAudio();
}

std::optional<std::string> SdlAudioDevice::ReadClip(std::string_view clip) {
    std::optional<std::string> bytes = _resources.Read(clip, kClipExtensions);
    // The insert runs only for a missing clip and succeeds only the first time, so each name is
    // logged once.
    if (!bytes && _reported.insert(std::string(clip)).second) {
        Log::Write("sound " + std::string(clip) + " is missing (looked for .ogg and .wav); it stays silent");
    }
    return bytes;
}

Mix_Chunk* SdlAudioDevice::Chunk(std::string_view clip) {
    if (auto it = _chunks.find(clip); it != _chunks.end()) {
        return it->second;
    }
    Mix_Chunk* chunk = nullptr;
    if (std::optional<std::string> bytes = ReadClip(clip)) {
        // The file bytes may go at the end of this block because the chunk holds its own decoded
        // samples; the final 1 hands closing the SDL_RWops to the mixer.
        chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1);
        if (chunk == nullptr) {
            Log::Write("sound " + std::string(clip) + " cannot be decoded: " + Mix_GetError());
        }
    }
    _chunks.emplace(std::string(clip), chunk);
    return chunk;
}

Mix_Music* SdlAudioDevice::Stream(std::string_view clip) {
    if (auto it = _streams.find(clip); it != _streams.end()) {
        return it->second.music;
    }
    Streamed stream;
    if (std::optional<std::string> bytes = ReadClip(clip)) {
        stream.bytes = std::move(*bytes);
        stream.music =
            Mix_LoadMUS_RW(SDL_RWFromConstMem(stream.bytes.data(), static_cast<int>(stream.bytes.size())), 1);
        if (stream.music == nullptr) {
            Log::Write("music " + std::string(clip) + " cannot be decoded: " + Mix_GetError());
        }
    }
    return _streams.emplace(std::string(clip), std::move(stream)).first->second.music;
}

std::optional<float> SdlAudioDevice::ClipLength(std::string_view clip) {
    Mix_Chunk* chunk = Chunk(clip);
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    if (chunk == nullptr || Mix_QuerySpec(&frequency, &format, &channels) == 0) {
        return std::nullopt;
    }
    // Chunks are decoded to the output's format, so their byte length says how long they play.
    const int bytesPerFrame = static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8) * channels;
    // For example, 16-bit stereo has 4 bytes per frame, so at 44100 Hz 176400 bytes last 1 second.
    return static_cast<float>(chunk->alen) / static_cast<float>(bytesPerFrame * frequency);
}

void SdlAudioDevice::DropCachedClips() {
    std::set<const Mix_Chunk*> inUse;
    for (int channel = 0; channel < static_cast<int>(_effects.size()); ++channel) {
        if (Mix_Playing(channel) != 0) { // paused ones too: they carry on when the app comes back
            inUse.insert(Mix_GetChunk(channel));
        }
    }
    // Null entries go too, so a clip that failed is tried again on its next use.
    std::erase_if(_chunks, [&](const auto& entry) {
        Mix_Chunk* chunk = entry.second;
        if (inUse.contains(chunk)) {
            return false;
        }
        if (chunk != nullptr) {
            Mix_FreeChunk(chunk);
        }
        return true;
    });
}

void SdlAudioDevice::SetSuspended(bool suspended) {
    // A second suspend in a row would find the music paused by the first and then leave it paused
    // on return.
    if (suspended == _suspended) {
        return;
    }
    _suspended = suspended;
    if (suspended) {
        _musicPausedBeforeSuspend = Mix_PausedMusic() != 0;
        Mix_Pause(-1);
        Mix_PauseMusic();
    } else {
        Mix_Resume(-1);
        if (!_musicPausedBeforeSuspend) {
            Mix_ResumeMusic();
        }
    }
}

} // namespace engine
