// One QApplication for the whole ui_tests binary, alive from before the first test to after
// the last, so that every test may create widgets. Runs under the offscreen platform (CTest
// sets QT_QPA_PLATFORM; set it by hand when running the binary directly). The per-user data
// folder is a fresh one of the binary's, so that no test reads or writes the user's own session.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>
#include <memory>

namespace {

class QtApplicationEnvironment : public testing::Environment {
public:
    void SetUp() override {
        m_app = std::make_unique<QApplication>(m_argc, m_argv);
        m_data = std::make_unique<QTemporaryDir>();
        qputenv("XDG_DATA_HOME", m_data->path().toLocal8Bit());
    }
    void TearDown() override {
        m_data.reset();
        m_app.reset();
    }

private:
    char m_name[9] = "ui_tests";
    char* m_argv[2] = {m_name, nullptr};
    int m_argc = 1;
    std::unique_ptr<QApplication> m_app;
    std::unique_ptr<QTemporaryDir> m_data;
};

[[maybe_unused]] testing::Environment* const kQtApplication =
    testing::AddGlobalTestEnvironment(new QtApplicationEnvironment);

}  // namespace
