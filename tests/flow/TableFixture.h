#pragma once

#include "BoardFixture.h"
#include "flow/GameControll.h"
#include "flow/TableScene.h"

/// The whole table as the game lays it out, its controller included.
class TableTest : public BoardFixture {
protected:
    TableTest() {
        scene = BuildTableScene(runner.GetScene());
        StartRun();
    }

    ~TableTest() override { scene = {}; }

    GameControll& Controll() { return *scene.controll; }
    TableHost& Host() override { return Controll(); }

    /// Clears the table and continues the stored run, as the start screen does when the player comes back.
    void ReloadRun() {
        Entities().Dispose();
        Frames(1);
        Data().userData = Data().GetJson<User>(DataManager::kUserKey);
        ASSERT_NE(Data().userData, nullptr);
        Data().ContinueRun();
        Controll().Init();
        ExpectConsistent();
    }

    TableScene scene;
};
