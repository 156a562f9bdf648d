#pragma once
// NewGameNode: the first page's frame of the new-game tile; the tile
// (NewGameCellNode) stands at the centre of its "newGamePanel".

#include "app/framework/view/BasePanel.h"

#include <memory>

namespace app {

class NewGameCellNode;

class NewGameNode : public BasePanel {
public:
    static constexpr PanelResource<NewGameNode> RESOURCE_FILENAME{"lobby/NewGameNode.csb"};

    std::shared_ptr<NewGameCellNode> getCell() const { return mCell.lock(); }

protected:
    void onCreate() override;
    void onDestroy() override {}

private:
    bool mCreated = false;
    std::weak_ptr<NewGameCellNode> mCell;
};

} // namespace app
