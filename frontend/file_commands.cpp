#include "frontend/file_commands.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "calc/paste_text.h"
#include "files/atomic_file.h"
#include "files/file_error.h"
#include "files/number_file.h"

namespace frontend {

namespace {

// The system's reason as the end of a sentence: its own line end and full stop dropped.
std::string Sentence(std::string text) {
    while (!text.empty() && (text.back() == '.' || text.back() == '\n' || text.back() == '\r' ||
                             text.back() == ' ')) {
        text.pop_back();
    }
    return text + ".";
}

std::string FileText(const std::string& path, const std::string& rest) {
    return Sentence("The file \"" + path + "\" " + rest);
}

// A number file the paste rules take, as the entry it makes.
struct OpenedNumber {
    std::optional<calc::PastedEntry> entry;
    std::string refusal;  // the box's text when there is no entry
};

OpenedNumber ReadNumber(const std::string& path) {
    files::NumberFile file = files::ReadNumberFile(path);
    if (file.refusal != files::NumberFileRefusal::None) {
        return {std::nullopt, FileText(path, files::RefusalText(file))};
    }
    std::optional<calc::PastedEntry> entry = calc::ParsePastedText(file.text);
    if (!entry) {
        return {std::nullopt, FileText(path, "is not a number")};
    }
    return {std::move(entry), {}};
}

// Writes what write puts into an atomic file on the worker and makes it durable there; the
// rename over path waits for the job's Finish, so that an abandoned job never touches path.
bool SaveText(calc::CCalculatorController& controller, calc::IView& view, const std::string& path,
              std::function<void(files::CAtomicFile&)> write) {
    const auto job = [&view, path, write = std::move(write)]() -> calc::CJobRunner::Finish {
        const auto fail = [&view](const files::FileError& error) {
            return [&view, text = FileText(error.Path(), "cannot be saved: " + error.Reason())] {
                view.ShowWarning(text, SAVE_ERROR_CAPTION);
            };
        };
        try {
            auto file = std::make_shared<files::CAtomicFile>(path);
            write(*file);
            file->MakeDurable();
            return [file, fail] {
                try {
                    file->Commit();
                } catch (const files::FileError& error) {
                    fail(error)();
                }
            };
        } catch (const files::FileError& error) {
            return fail(error);
        }
    };
    return controller.StartFileJob(job);
}

}  // namespace

std::string SuggestedNumberFileName(calc::DigitCount count) {
    return "quillaro-" + std::to_string(count.integer + count.fraction) + "-digits.txt";
}

bool SaveNumber(calc::CCalculatorController& controller, calc::IView& view,
                const std::string& path) {
    return SaveText(
        controller, view, path,
        [text = controller.ShareText()](files::CAtomicFile& file) { file.Write(text.text); });
}

bool SaveHistory(calc::CCalculatorController& controller, calc::IView& view,
                 const std::string& path) {
    // The entries share their texts, which the history never changes: copying them is cheap.
    auto entries = std::make_shared<const std::vector<calc::HistoryEntry>>(
        controller.History().Entries().begin(), controller.History().Entries().end());
    return SaveText(controller, view, path, [entries](files::CAtomicFile& file) {
        const auto write = [&file](std::string_view piece) { file.Write(piece); };
        for (const calc::HistoryEntry& entry : *entries) {
            entry.WriteLine(write);
            file.Write("\n");
        }
    });
}

bool OpenNumber(calc::CCalculatorController& controller, calc::IView& view,
                const std::string& path) {
    return controller.StartFileJob([&controller, &view, path]() -> calc::CJobRunner::Finish {
        auto opened = std::make_shared<OpenedNumber>(ReadNumber(path));
        return [&controller, &view, opened] {
            if (opened->entry) {
                controller.TakeEntry(std::move(*opened->entry));
            } else {
                view.ShowWarning(opened->refusal, OPEN_ERROR_CAPTION);
            }
        };
    });
}

}  // namespace frontend
