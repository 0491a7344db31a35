/*
 * Holds tag and name texts as compile-time views of string literals, which stay valid for the
 * whole run. Two helpers work on them: colored() builds a numbered tag and returns an owning
 * string, since that text is made at run time, and contains() tests for a substring.
 */
#pragma once
#include <string>
#include <string_view>

// Every object tag and name the components use to recognise what they touched.
struct Tags {
    // Also a stem: colored(Ball, 2) gives "Ball2". The text is part of MachineBall, EggBall and
    // WingedBall too, so contains() cannot tell these apart.
    static constexpr std::string_view Ball = "Ball";
    static constexpr std::string_view MachineBall = "MachineBall";
    static constexpr std::string_view EggBall = "EggBall";
    static constexpr std::string_view Ground = "Ground";
    static constexpr std::string_view BasketB = "BASKET_B";
    static constexpr std::string_view BasketWall = "Basket_Wall";
    // As a substring this matches Basket_Wall and TargetInBasket, but not BASKET_B, whose capitals
    // differ.
    static constexpr std::string_view Basket = "Basket";  // + colour index, set at run time
    static constexpr std::string_view TargetInBasket = "TargetInBasket";
    static constexpr std::string_view BreakableTarget = "BreakableTarget";
    static constexpr std::string_view CanOfBalls = "CanOfBalls";
    static constexpr std::string_view NetTargetLine = "NetTargetLine";
    static constexpr std::string_view Racket = "Racket";
    static constexpr std::string_view RacketPivot = "RacketPivot";
    static constexpr std::string_view RingJumber = "RingJumber";
    static constexpr std::string_view BallTargetEndPosition = "BallTargetEndPosition";
    static constexpr std::string_view CourtWall = "CourtWall";
    static constexpr std::string_view Key = "Key";
    static constexpr std::string_view WingedBall = "WingedBall";
    static constexpr std::string_view DummyBallColored = "DummyBallColored";
    // SetUpLoadedLevel::active() looks for an object with this tag before it reports a
    // multi-coloured level.
    static constexpr std::string_view MultiColoredLevel = "MultiColoredLevel";
    static constexpr std::string_view LastObjects = "LastObjects";
    static constexpr std::string_view Crowd = "Crowd";  // a stand whose animator moves its spectators
    static constexpr std::string_view Confitte = "Confitte";
    static constexpr std::string_view Zombie = "Zombie";
    static constexpr std::string_view ThrowerMachine = "ThrowerMachine";
    static constexpr std::string_view Baundaries = "Baundaries";
    static constexpr std::string_view GlobalPositions = "GlobalPositions";
    static constexpr std::string_view Platform = "Platform";
    static constexpr std::string_view SkiItem = "SkiItem";
    static constexpr std::string_view SpinCoin = "SpinCoin";
    static constexpr std::string_view Coin3d = "coin_prefap_3d";
    static constexpr std::string_view TimerText = "TimerText";
    static constexpr std::string_view SkyImage = "skyImage";
    static constexpr std::string_view CameraMovement = "CameraMovement";
    // Not a tag: a Cup whose object name contains this is a basket.
    static constexpr std::string_view BasketName = "basket";

    // "Ball" + k, "Basket" + k for the colours of multi-coloured levels.
    static std::string colored(std::string_view stem, int k) { return std::string(stem) + std::to_string(k); }
    // Case counts, and so does the order of the arguments: "RacketPivot" contains "Racket", not
    // the reverse. An empty part is found in every text.
    static bool contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }
};
