// "Remember Session": off, nothing is written; on, the session comes back at the next start; a
// bad file is set aside with one line. Each case keeps its session in a folder of its own.

#include <fstream>
#include <random>

#include "files/session_file.h"
#include "tests/window_contract/contract_window.h"

namespace window_contract {
namespace {

namespace fs = std::filesystem;

// The case's data folder, removed afterwards, and the windows started on it.
class CKeptSessions {
public:
    explicit CKeptSessions(const WindowKind& kind)
        : m_kind(kind),
          m_folder(fs::temp_directory_path() /
                   ("quillaro-window-session-" + std::to_string(std::random_device{}()))) {
        fs::create_directories(m_folder);
    }
    ~CKeptSessions() {
        std::error_code ignored;
        fs::remove_all(m_folder, ignored);
    }

    const fs::path& Folder() const { return m_folder; }
    // Where the windows keep the session, asked of one that is not shown.
    fs::path File() const { return m_kind.makeKeeping(m_folder)->SessionFile(); }

    // A window as the program shows it, once its session (if any) has come back; a box fails
    // the case.
    std::unique_ptr<ContractWindow> Start() {
        std::unique_ptr<ContractWindow> window = m_kind.makeKeeping(m_folder);
        EXPECT_TRUE(window->Open());
        EXPECT_TRUE(window->WaitForJob());
        return window;
    }

    // Ends the window as the program does, a box it showed failing the case.
    static void End(std::unique_ptr<ContractWindow> window) {
        window->Close();
        EXPECT_FALSE(window->IsOpen());
        window->EndCase();
    }

private:
    const WindowKind& m_kind;
    fs::path m_folder;
};

// 12 + 30 = at precision 7, then 3 typed.
void Use(ContractWindow& window) {
    window.Click(calc::IDC_PRECISION);
    window.Press({calc::KEY_END});
    window.Press({calc::KEY_BACKSPACE});
    window.Press({calc::KEY_BACKSPACE});
    window.Type("7");
    window.Press({KEY_TAB});
    window.Type("12+30=");
    ASSERT_TRUE(window.WaitForJob());
    window.Type("3");
}

TEST_P(SessionContract, OffWritesNothing) {
    CKeptSessions sessions(GetParam());
    auto kept = sessions.Start();
    EXPECT_FALSE(kept->IsRememberingSession());
    Use(*kept);
    kept->SetAlwaysOnTop(true);
    CKeptSessions::End(std::move(kept));
    EXPECT_TRUE(fs::is_empty(sessions.Folder()));
}

TEST_P(SessionContract, ComesBackAtTheNextStartUntilSwitchedOff) {
    CKeptSessions sessions(GetParam());
    auto kept = sessions.Start();
    Use(*kept);
    kept->SetAlwaysOnTop(true);
    const int fontPixels = kept->FontPixels();
    kept->Zoom(3);
    kept->SetRememberSession(true);
    EXPECT_TRUE(fs::exists(sessions.File()));  // on at once, for the next start
    CKeptSessions::End(std::move(kept));

    auto back = sessions.Start();
    EXPECT_TRUE(back->IsRememberingSession());
    EXPECT_EQ(back->Display(), "3.");
    EXPECT_FALSE(back->Controller().IsNewEntry());
    EXPECT_EQ(back->Text(calc::IDC_PRECISION), "7");
    EXPECT_EQ(back->Controller().Accumulator().m_nPrecision, 7);
    ASSERT_EQ(back->Controller().History().Entries().size(), 1u);
    EXPECT_EQ(back->Controller().History().Entries()[0].Line(), "12. + 30. = 42.");
    EXPECT_TRUE(back->IsAlwaysOnTop());
    EXPECT_EQ(back->FontPixels(), fontPixels + 3);

    back->SetRememberSession(false);
    const fs::path file = sessions.File();
    EXPECT_FALSE(fs::exists(file));
    CKeptSessions::End(std::move(back));
    // Only the session's folder is left, empty.
    EXPECT_TRUE(fs::is_empty(file.parent_path()));
    EXPECT_EQ(std::distance(fs::directory_iterator(sessions.Folder()), fs::directory_iterator()),
              1);
}

TEST_P(SessionContract, BadFileIsSetAsideWithOneLine) {
    struct Damage {
        const char* name;
        std::function<void(std::string&)> apply;
    };
    const Damage damages[] = {
        {"corrupt", [](std::string& bytes) { bytes.back() ^= 1; }},
        {"truncated", [](std::string& bytes) { bytes.resize(bytes.size() - 2); }},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.name);
        CKeptSessions sessions(GetParam());
        const fs::path file = sessions.File();
        fs::create_directories(file.parent_path());
        std::string bytes = files::EncodeSession({});
        damage.apply(bytes);
        std::ofstream(file, std::ios::binary) << bytes;

        auto window = sessions.Start();
        EXPECT_EQ(window->Text(calc::IDC_STATUS_LINE), std::string("The kept session was ") +
                                                           damage.name + " and was set aside as " +
                                                           file.string() + ".bad.");
        EXPECT_EQ(window->Display(), "0.");
        EXPECT_TRUE(fs::exists(file.string() + ".bad"));
        // Still on: the next close keeps a sound session.
        CKeptSessions::End(std::move(window));
        EXPECT_TRUE(files::LoadSession(file.string()).state.has_value());
    }
}

}  // namespace
}  // namespace window_contract
