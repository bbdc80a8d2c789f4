// The owner of the game's process-wide state: one record of each subsystem, installed while
// the context lives. Members are built in start-up order and go in the reverse order, so the
// teardown reads from the bottom up: the screen first, which saves into the store, the
// textures before the renderer, the mixer after the last screen, the store's writer threads
// joined before the notices they report to and the directories they write to.
#pragma once

#include <SDL2/SDL.h>

#include "audio/audio_state.h"
#include "i18n/i18n_state.h"
#include "paths/paths_state.h"
#include "platform/image_failures.h"
#include "platform/record.h"
#include "store/file_notices.h"
#include "store/state.h"
#include "ui/claim_state.h"
#include "ui/floating_pieces_state.h"
#include "ui/focus_state.h"
#include "ui/game.h"
#include "ui/gpu_state.h"
#include "ui/imagery_state.h"
#include "ui/notice_queue.h"
#include "ui/photo_offer_state.h"
#include "ui/profiler_state.h"
#include "ui/text_cache.h"
#include "ui/widgets_state.h"

namespace ui {

// SDL's video and the window the game draws in, each destroyed when it goes if it was made.
struct Video {
    Video() = default;
    Video(const Video&) = delete;
    Video& operator=(const Video&) = delete;
    ~Video();

    bool sdlStarted = false;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
};

struct AppContext {
    platform::Installed<paths::State> paths;
    platform::Installed<store::FileNotices> fileNotices;
    platform::Installed<store::State> store;
    platform::Installed<i18n::State> language;
    platform::Installed<platform::ImageFailures> imageFailures;
    Video video;
    platform::Installed<GpuState> gpu;
    platform::Installed<ProfilerState> profiler;
    platform::Installed<TextCache> text;
    platform::Installed<WidgetsState> widgets;
    platform::Installed<FocusState> focus;
    platform::Installed<ClaimState> claims;
    platform::Installed<BoardCache> imagery;
    platform::Installed<FloatingPiecesState> floatingPieces;
    platform::Installed<audio::State> audio;
    platform::Installed<NoticeQueue> menuNotices;
    platform::Installed<PhotoOfferState> photoOffer;
    platform::Installed<Game> screens;
};

}  // namespace ui
