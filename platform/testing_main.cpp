// main() of every test executable: the Qt application the platform layer runs on, then the tests.
// Tests run headless unless the environment asks for another platform plugin.
#include <QApplication>
#include <QDir>

#include <gtest/gtest.h>

#include "platform/testing_user.h"

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        const QString runtime = QDir::tempPath() + "/qmap-test-runtime";
        QDir().mkpath(runtime);
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", runtime.toLocal8Bit());
    }
    QApplication application(argc, argv);
    GuardUnscriptedModals();
    return RUN_ALL_TESTS();
}
