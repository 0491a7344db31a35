#pragma once

// The texts of the keys the game saves. Saves on players' disks are read by these texts, so they
// never change, misspellings included. The purse and the scored-ball counter are in Consts.
namespace SavedKeys {

// Level progress
inline constexpr char Level[] = "Level";
inline constexpr char GlobalLevelCounter[] = "GlobalLevelCounter";
inline constexpr char CurrentEnvironmentCounter[] = "CurrentEnvironmentCounter";
// + the level number: the environment switch due there is made
inline constexpr char IsSelectedEnvirommentbefore[] = "IsSelectedEnvirommentbefore";
inline constexpr char SpeachPubleForOnce[] = "SpeachPubleForOnce";
inline constexpr char CollectedBalls[] = "CollectedBalls";
inline constexpr char FirstTimeShowToturial[] = "FirstTimeShowToturial";
inline constexpr char ActivatedBalls[] = "ActivatedBalls";

// Keys, the locker room and the rewards
inline constexpr char ActivatedKey[] = "ActivatedKey";
inline constexpr char IsLockerSceneReady[] = "IsLockerSceneReady";
inline constexpr char SpinFloat[] = "SpinFloat";
inline constexpr char RewardedCoinFromSpin[] = "RewardedCoinFromSpin";
inline constexpr char PrizeRoomLast[] = "PrizeRoomLast";      // the level number that last opened the room
inline constexpr char PrizeRoomVisits[] = "PrizeRoomVisits";  // visits so far
inline constexpr char PrizeRoomPaid[] = "PrizeRoomPaid";      // the last visit whose prize was paid

// The daily calendar
inline constexpr char Day[] = "Day";
inline constexpr char FirstTime[] = "FirstTime";
inline constexpr char LastTime[] = "LastTime";

// Settings
inline constexpr char SoundsOn[] = "SoundsOn";
inline constexpr char VibrationOn[] = "VibrationOn";
inline constexpr char Audio[] = "Audio";    // the match's own sound switch
inline constexpr char Haptic[] = "Haptic";  // the match's own vibration switch

// Matches, tournaments and the character shop
inline constexpr char Diamonds[] = "Diamonds";
inline constexpr char BonusMax[] = "Bonus max";
inline constexpr char Match[] = "Match";
inline constexpr char Tournament[] = "Tournament";
inline constexpr char TournamentMatchNumber[] = "Tournament Match Number";
inline constexpr char MiddleLayerPlayerOpponent[] = "Middle Layer Player Opponent";
inline constexpr char MiddleLayerTopCharacter[] = "Middle Layer Top Character";
inline constexpr char MiddleLayerBottomCharacter[] = "Middle Layer Bottom Character";
inline constexpr char MiddleLayerWinner[] = "Middle Layer Winner";
inline constexpr char Opponent[] = "Opponent ";  // + the bracket place
inline constexpr char Player[] = "Player";
inline constexpr char Unlocked[] = "Unlocked";  // + the look's number

}  // namespace SavedKeys
