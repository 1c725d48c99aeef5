// The window's tests, set up as the program sets itself up.
#include "program.h"

#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    vendrasil::PrepareApplication(); // as the program does at start
    QApplication application(argc, argv);
    vendrasil::PrepareToolkit(); // as the program does at start
    return RUN_ALL_TESTS();
}
