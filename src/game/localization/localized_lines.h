// The line numbers of the language files: every file keeps this order, one text a line.
#pragma once

namespace rl::game::LocalLine {

inline constexpr int NewCarUnlocked = 0;  // new-car offer caption once claimed
inline constexpr int Max = 1;             // price of a maxed upgrade
inline constexpr int Free = 2;            // price of an upgrade offered for a video
inline constexpr int TapToPlay = 3;
inline constexpr int Settings = 4;
inline constexpr int ShiftUp = 5;  // gear hint captions
inline constexpr int ShiftDown = 6;
inline constexpr int Sound = 7;
inline constexpr int VibrationSetting = 8;
inline constexpr int Shop = 9;
inline constexpr int Engine = 10;
inline constexpr int Transmission = 11;
inline constexpr int NextLevel = 12;
inline constexpr int NoThanks = 13;
inline constexpr int ClaimX3 = 14;
inline constexpr int Retry = 15;
inline constexpr int TryAgain = 16;
inline constexpr int YouWin = 17;
inline constexpr int YouLose = 18;
inline constexpr int EngineBlown = 19;
inline constexpr int OutOfOil = 20;
inline constexpr int Continue = 21;
inline constexpr int Nitro = 22;
inline constexpr int TapTapTap = 23;
inline constexpr int Level = 24;  // followed by a blank and the level number
inline constexpr int BoostStart = 25;
inline constexpr int NewCar = 26;
inline constexpr int Claim = 27;
inline constexpr int Ok = 28;
inline constexpr int EnterYourName = 29;
inline constexpr int Submit = 30;
inline constexpr int WelcomeBack = 31;
inline constexpr int OfflineEarnings = 32;
inline constexpr int Collect = 33;
inline constexpr int CollectX3 = 34;
inline constexpr int Rare = 35;
inline constexpr int Epic = 36;
inline constexpr int Unique = 37;
inline constexpr int UnlockRandom = 38;
inline constexpr int StageFour = 39;  // event stage captions
inline constexpr int StageThree = 40;
inline constexpr int StageTwo = 41;
inline constexpr int Event = 42;
inline constexpr int JoinForFree = 43;
inline constexpr int Join = 44;
inline constexpr int Start = 45;
inline constexpr int GetCoins = 46;
// Countdown units; each ends in a blank because the countdown glues the next number straight on.
inline constexpr int Days = 47;
inline constexpr int Hours = 48;
inline constexpr int Minutes = 49;
inline constexpr int Seconds = 50;
inline constexpr int BossLevel = 51;
inline constexpr int Select = 52;
inline constexpr int Selected = 53;
inline constexpr int Locked = 54;
// The third upgrade button's two caption lines, for offline earning and for the engine cooler.
inline constexpr int OfflineTitle = 55;
inline constexpr int OfflineSubtitle = 56;
inline constexpr int CoolerTitle = 57;
inline constexpr int CoolerSubtitle = 58;
inline constexpr int Oil = 59;
inline constexpr int MoreFuel = 60;
inline constexpr int EngineStalled = 61;
inline constexpr int EventEndsIn = 62;  // event countdown caption
inline constexpr int StageOne = 63;
inline constexpr int PrizeWon = 64;  // event prize panel caption
inline constexpr int DriveMode = 65;
inline constexpr int DriveDrag = 66;
inline constexpr int DriveTap = 67;
inline constexpr int DriveSwipe = 68;
inline constexpr int DriveManual = 69;
inline constexpr int WatchAd = 70;
inline constexpr int Loading = 71;
inline constexpr int KeyHelp = 72;  // the keys of play without a pointer, in the settings panel
// The player's place during the race, as the language writes an ordinal beside the figure.
inline constexpr int FirstPlace = 73;
inline constexpr int SecondPlace = 74;
inline constexpr int ThirdPlace = 75;
inline constexpr int FourthPlace = 76;
inline constexpr int Metres = 77;  // the unit after the gaps between cars ("12 m")
inline constexpr int GroupPrize = 78;  // the event lobby's caption over the group's prize
inline constexpr int RaceChart = 79;  // the settings toggle of the result panel's chart
// The result panel's chart: its key, and the unit after its times.
inline constexpr int ChartSpeed = 80;
inline constexpr int ChartEngine = 81;
inline constexpr int ChartWinner = 82;
inline constexpr int ChartGoodShift = 83;
inline constexpr int ChartEarlyShift = 84;
inline constexpr int ChartOverRev = 85;
inline constexpr int ChartSeconds = 86;

/// Lines every language file holds.
inline constexpr int Count = 87;

}  // namespace rl::game::LocalLine
