#pragma once

class Desktop;
class HotKeyRegistry;
class InputWatch;
class OnboardingState;
class Pasteboard;
class Scheduler;
class Settings;

// What the walkthrough's views work with: the settings they show and change, the page index,
// and the desktop services of the practice area and the sample row.
struct OnboardingContext {
    Settings &settings;
    OnboardingState &state;
    Desktop &desktop;
    InputWatch &inputWatch;
    Scheduler &scheduler;
    Pasteboard &pasteboard;
    // Suspended while a shortcut is recorded, so the current shortcut's keys reach the recorder;
    // may be null.
    HotKeyRegistry *hotKeys = nullptr;
};
