#pragma once
// One QApplication for every test of the window layer (offscreen platform).

#include <QApplication>
#include <gtest/gtest.h>

class CUiTestEnvironment : public ::testing::Environment
{
public:
    void SetUp() override;
    void TearDown() override;
};

// Processes queued Qt events and posted messages.
void PumpEvents();
