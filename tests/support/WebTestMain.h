#pragma once

// main() for tests that create web views: the engine is prepared before the application object,
// every test of the class shares one temporary home, and the engine context is destroyed before
// the application (pages, then profiles, then the application).
//
// Header-only on purpose: the test kit itself does not link the web-engine layer.

#include <QApplication>

#include "TestKit.h"
#include "browser/WebEngineContext.h"

#define TSV_WEBENGINE_TEST_MAIN(TestObject)                                                        \
    int main(int argc, char *argv[])                                                               \
    {                                                                                              \
        TestKit::prepareProcess();                                                                 \
        WebEngineContext::prepareProcess();                                                        \
        QApplication app(argc, argv);                                                              \
        TestKit::TempHome home;                                                                    \
        int result = 1;                                                                            \
        {                                                                                          \
            WebEngineContext context;                                                              \
            TestObject test;                                                                       \
            QTEST_SET_MAIN_SOURCE_PATH                                                             \
            result = QTest::qExec(&test, argc, argv);                                              \
        }                                                                                          \
        return result;                                                                             \
    }
