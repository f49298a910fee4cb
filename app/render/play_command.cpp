/*
 * Ties the command line of `play` to a PlayOptions. Plain options are bound to its fields, while
 * the window size and the timed pictures go through callbacks that parse their text and throw a
 * validation error on bad input. Both kinds keep references to `options`, so it must outlive the
 * parse. Rules between options are declared here, so a bad combination is refused before RunPlay
 * starts.
 */
#include "app/render/play_command.h"

#include <algorithm>

#include "app/sim/command_values.h"
#include "engine/core/text.h"

namespace sk {

CLI::App* AddPlayCommand(CLI::App& app, PlayOptions& options) {
    CLI::App* play = app.add_subcommand("play",
                                        "play in a window: drag, touch, WASD, arrows or a gamepad "
                                        "steer; F1 inspects; Escape quits");
    play->add_option("--content", options.session.contentDir, "content folder")
        ->check(CLI::ExistingDirectory);
    auto* store = play->add_option("--store", options.session.storePath, "settings store file");
    // A run has one store, either the named file or a new temporary one.
    play->add_flag("--fresh", options.session.freshStore, "use a new temporary store")
        ->excludes(store);
    play->add_flag("--fullscreen", options.fullscreen, "fill the screen");
    play->add_option_function<std::string>(
        "--size",
        [&options](const std::string& size) {
            if (!ParseWindowSize(size, &options.width, &options.height)) {
                throw CLI::ValidationError(
                    "--size",
                    "expected WxH from 1x1 to 16384x16384, got \"" + EscapedText(size) + "\"");
            }
        },
        "window size WxH (default 540x960)");
    auto* shot = play->add_option("--screenshot", options.screenshot,
                                  "render --frames frames at 1/60 s, save this PNG and quit");
    // RunPlay looks at the frame count only when it has a screenshot file to write.
    AddCountOption(*play, "--frames", options.frames, "frames before the screenshot (default 1)")
        ->needs(shot);
    play->add_option("--script", options.script, "run a sim script in the window, at fixed steps")
        ->check(CLI::ExistingFile);
    // trigger_on_parse runs the callback at each occurrence, so every call gets one SECONDS:FILE
    // text and adds one picture.
    play->add_option_function<std::string>(
            "--screenshot-at",
            [&options](const std::string& text) {
                PlayOptions::TimedShot timed;
                if (!ParseTimedShot(text, &timed)) {
                    throw CLI::ValidationError("--screenshot-at",
                                               "expected SECONDS:FILE, e.g. 2.5:start.png, got \"" +
                                                   EscapedText(text) + "\"");
                }
                options.screenshotsAt.push_back(std::move(timed));
                // RunPlay walks the list with a single index and needs rising times: "5:b.png"
                // followed by "2:a.png" is stored with a.png first. Equal times keep their
                // command-line order.
                std::stable_sort(options.screenshotsAt.begin(), options.screenshotsAt.end(),
                                 [](const auto& a, const auto& b) { return a.at < b.at; });
            },
            "save a PNG at this game time (repeatable), at fixed steps")
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
        ->trigger_on_parse();
    play->add_option("--trace", options.trace, "trace file (JSON lines), - for stdout");
    play->add_flag("--trace-ui", options.traceUi, "also trace text, active, vibrate and sound");
    // Recording forces a new store, which a named one would contradict.
    play->add_option("--record", options.record,
                     "write what you do as a sim script when the window closes (new store)")
        ->excludes(store);
    AddSeedOption(*play, "--seed", options.session.seed, "seed of the shared random generator");
    return play;
}

}  // namespace sk
