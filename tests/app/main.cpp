// The GUI tests run on Qt's offscreen platform unless a platform is chosen explicitly, so
// they run (and can be listed at build time) without a display. Qt's own texts are Italian,
// as in the program.

#include "platform/QtTranslations.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char* argv[])
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication application(argc, argv);
    selvio::app::installQtTranslations(application);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
