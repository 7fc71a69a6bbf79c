#pragma once

// What a frame really puts on the screen: every texture copy, fill and triangle list the game makes
// while recording, kept so that a bare SDL loop can make the same copies from ready textures of the
// same sizes and pixels, at the same places, in the same blend modes, colours and clips.

#include "platform_sdl/SdlHandles.h"

#include <SDL.h>

#include <map>
#include <optional>
#include <vector>

namespace bench {

struct DrawnCopy {
    SDL_Texture* texture = nullptr; // none: a fill
    std::optional<SDL_Rect> source;
    SDL_FRect dest{};
    std::vector<SDL_Vertex> vertices; // a triangle list, when not empty
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_Color color{255, 255, 255, 255}; // the texture's colour and alpha mod, or the fill's colour
    std::optional<SDL_Rect> clip;
};

/// Starts keeping the copies onto the screen (those into a texture, as a face is composed, are only
/// counted) in `into`, until StopRecording.
void RecordCopies(std::vector<DrawnCopy>& into);
/// Stops; returns how many copies went into textures meanwhile.
int StopRecording();

/// Ready textures standing for the frame's own: same size and pixels, made before they are timed.
class ReadyTextures {
public:
    explicit ReadyTextures(SDL_Renderer* renderer) : _renderer(renderer) {}
    /// Makes the ready textures the copies need (untimed).
    void Prepare(const std::vector<DrawnCopy>& copies);
    /// Clears the screen and makes the copies from the ready textures.
    void Replay(const std::vector<DrawnCopy>& copies);

private:
    struct Ready {
        int w = 0;
        int h = 0;
        engine::TexturePtr texture;
    };
    SDL_Renderer* _renderer;
    std::map<SDL_Texture*, Ready> _ready;
};

} // namespace bench
