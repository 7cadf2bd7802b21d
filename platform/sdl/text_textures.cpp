/*
 * Turns strings into textures and keeps them in a list ordered by last use, with an index from key
 * to list node. get() answers from the index when it can; on a miss it asks font() for an open
 * font, renders, uploads and drops the oldest entries to make room. endFrame() advances the frame
 * count by which idle fonts are closed.
 */
#include "platform/sdl/text_textures.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/core/log.h"

namespace platform {

// A capacity of 0 becomes 1, because the eviction loop in get() would otherwise call back() on an
// empty list.
TextTextures::TextTextures(SDL_Renderer* renderer, FontFiles fonts, size_t capacity, std::uint64_t idleFrames)
    : renderer_(renderer), files_(std::move(fonts)), capacity_(capacity < 1 ? 1 : capacity),
      idleFrames_(idleFrames) {
    // TTF_Init counts its callers, so every cache pairs it with its own TTF_Quit.
    ttfReady_ = TTF_Init() == 0;
    if (!ttfReady_)
        engine::log::warning(std::string("text: cannot start the font renderer: ") + TTF_GetError());
}

// Fonts have to be closed before TTF_Quit, which may shut the library down.
TextTextures::~TextTextures() {
    clear();
    for (auto& [key, f] : fonts_)
        if (f.font) TTF_CloseFont(f.font);
    fonts_.clear();
    if (ttfReady_) TTF_Quit();
}

void TextTextures::clear() {
    for (auto& e : lru_)
        if (e.text.texture) SDL_DestroyTexture(e.text.texture);
    lru_.clear();
    index_.clear();
}

void TextTextures::endFrame() {
    ++frame_;
    for (auto it = fonts_.begin(); it != fonts_.end();) {
        // With a limit of 600, a font last used at frame 100 closes when the count reaches 701.
        // Entries that failed to open stay, which keeps them from being retried.
        if (it->second.font && frame_ - it->second.lastUsed > idleFrames_) {
            TTF_CloseFont(it->second.font);
            it = fonts_.erase(it);
        } else {
            ++it;
        }
    }
}

size_t TextTextures::openFonts() const {
    size_t n = 0;
    for (const auto& [key, f] : fonts_)
        n += f.font ? 1 : 0;
    return n;
}

TTF_Font* TextTextures::font(int pixelSize, bool bold) {
    auto key = std::make_pair(pixelSize, bold);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) {
        // Reached only when get() misses, so drawing a cached string does not keep its font open.
        it->second.lastUsed = frame_;
        return it->second.font;
    }
    const std::string& path = bold ? files_.bold : files_.regular;
    // TrueType sizes are points at 72 dpi, that is pixels per em.
    TTF_Font* f = TTF_OpenFont(path.c_str(), pixelSize);
    if (!f && !warnedFont_) {
        warnedFont_ = true;
        engine::log::warning("text: cannot open font " + path + ": " + TTF_GetError());
    }
    fonts_[key] = Font{f, frame_}; // a failure is remembered too, so it is not retried every frame
    return f;
}

const TextTextures::Text* TextTextures::get(const std::string& utf8, int pixelSize, bool bold, std::uint8_t r,
                                            std::uint8_t g, std::uint8_t b, engine::TextAlign align) {
    if (!ttfReady_ || utf8.empty() || pixelSize <= 0) return nullptr;
    std::string key;
    // Room for the worst case after the text: a NUL, ten digits, the weight, three colour bytes
    // and the alignment make 16.
    key.reserve(utf8.size() + 16);
    key += utf8;
    key += '\0';
    key += std::to_string(pixelSize);
    key += bold ? 'b' : 'r';
    key += char(r);
    key += char(g);
    key += char(b);
    const bool lines = utf8.find('\n') != std::string::npos;
    // Alignment changes nothing on a single line, so such strings share one texture whatever
    // `align` is.
    if (lines) key += char('0' + int(align));
    if (auto it = index_.find(key); it != index_.end()) {
        // splice moves the node without copying it, so the iterator held in the index stays valid.
        lru_.splice(lru_.begin(), lru_, it->second);
        return &lru_.front().text;
    }

    TTF_Font* f = font(pixelSize, bold);
    if (!f) return nullptr;
    // A string with an embedded NUL renders up to it; TTF takes a C string.
    SDL_Surface* s = nullptr;
    if (lines) {
        // Wrapped only where the text breaks its lines (a wrap length of 0).
        TTF_SetFontWrappedAlign(f, align == engine::TextAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                   : align == engine::TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                       : TTF_WRAPPED_ALIGN_CENTER);
        s = TTF_RenderUTF8_Blended_Wrapped(f, utf8.c_str(), SDL_Color{r, g, b, 255}, 0);
    } else {
        s = TTF_RenderUTF8_Blended(f, utf8.c_str(), SDL_Color{r, g, b, 255});
    }
    ++renders_;
    if (!s) return nullptr;
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, s);
    Text text{t, s->w, s->h};
    SDL_FreeSurface(s);
    if (!t) return nullptr;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);

    // Runs after rendering has succeeded, so a failed string evicts nothing. The index entry goes
    // first, since `old` refers into the node that pop_back destroys.
    while (lru_.size() >= capacity_) {
        Entry& old = lru_.back();
        if (old.text.texture) SDL_DestroyTexture(old.text.texture);
        index_.erase(old.key);
        lru_.pop_back();
    }
    lru_.push_front(Entry{key, text});
    index_[key] = lru_.begin();
    return &lru_.front().text;
}

} // namespace platform
