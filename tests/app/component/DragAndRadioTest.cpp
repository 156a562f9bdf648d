/*
 * Drives drag and drop between slots and a group of radio buttons with simulated touches. The drag
 * tests share one bag of slots under a UIDrag layer whose callbacks write to a journal, so a test
 * can check where an object ended up as well as which callbacks ran and in what order. A touch
 * passes from the stage or the event dispatcher to the layer, which moves the object into itself
 * during the drag and back into the bag at the end. The radio test taps real check boxes and reads
 * their state back as a short string.
 */
#include "app/component/ComponentFixture.h"

#include "app/framework/view/RadioButtonGroup.h"
#include "app/framework/view/UIDrag.h"
#include "engine/input/EventDispatcher.h"
#include "engine/testing/Stage.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ScrollView.h"

#include <string>
#include <vector>

using app::UIDrag;
using app::UIDragItem;
using engine::Vec2;

namespace apptest {
namespace {

// The anchor is in the middle, so a node's position is its centre. expectIn relies on this when it
// compares the position of an object with that of its slot.
engine::Node::Ptr sized(const std::string& name, double w, double h, Vec2 pos) {
    auto n = engine::Node::create();
    n->setName(name);
    n->setContentSize({w, h});
    n->setAnchorPoint({0.5, 0.5});
    n->setPosition(pos);
    return n;
}

// A bag at (100, 100) with three 80 x 80 slots in a row; slots 1 and 3
// hold a 40 x 40 object, slot 2 is empty. The drag layer lies above it.
class DragTest : public ComponentTest {
protected:
    void SetUp() override {
        ComponentTest::SetUp();
        bag = engine::Node::create();
        bag->setPosition(100, 100);
        scene->addChild(bag);
        // Slot centres are 50, 200 and 350 inside the bag, so 150, 300 and 450 in the world, all
        // at height 150. The gaps of 70 between slots keep a touch from hitting two of them.
        for (int i = 0; i < 3; ++i) {
            boxes.push_back(sized("box" + std::to_string(i + 1), 80, 80, {50.0 + 150 * i, 50}));
            // Slots have order 2, and an object placed in one is expected at 3, just above it.
            bag->addChild(boxes.back(), 2);
        }
        obj1 = sized("obj1", 40, 40, {});
        obj3 = sized("obj3", 40, 40, {});
        layer = UIDrag::create({UIDragItem::create(boxes[0], obj1), UIDragItem::create(boxes[1]),
                                UIDragItem::create(boxes[2], obj3)});
        scene->addChild(layer);
        item1 = layer->getDragItems()[0];
        item2 = layer->getDragItems()[1];
        item3 = layer->getDragItems()[2];
        // The answer decides whether the object may be picked up; with allowUp false the drag ends
        // here.
        layer->setOnDragUpBeforeEvent([this](const UIDragItem::Ptr& item, const Vec2&) {
            journal.push_back("upBefore:" + nameOf(item));
            return allowUp;
        });
        layer->setOnDragUpAfterEvent([this](const UIDragItem::Ptr& item, const Vec2&) {
            journal.push_back("upAfter:" + nameOf(item));
        });
        layer->setOnDragMoveBeforeEvent([this](const UIDragItem::Ptr& item, const Vec2&) {
            journal.push_back("moveBefore:" + nameOf(item));
        });
        layer->setOnDragMoveEvent([this](const UIDragItem::Ptr&, const engine::Node::Ptr& obj, const Vec2&,
                                         const Vec2&) {
            movedInLayer = movedInLayer && obj->getParent() == layer.get();
            ++moves;
        });
        layer->setOnDragDownBeforeEvent([this](const UIDragItem::Ptr& item, const UIDragItem::Ptr& target,
                                               const Vec2&) {
            journal.push_back("downBefore:" + nameOf(item) + ">" + nameOf(target));
            return true;
        });
        layer->setOnDragDownAfterEvent([this](const UIDragItem::Ptr& item, const UIDragItem::Ptr& target,
                                              const Vec2&) {
            journal.push_back("downAfter:" + nameOf(item) + ">" + nameOf(target));
        });
    }

    // A drop without a target passes an empty item, which the journal shows as "none".
    static std::string nameOf(const UIDragItem::Ptr& item) {
        return item ? item->getDragBox()->getName() : "none";
    }
    static Vec2 centre(const engine::Node::Ptr& n) { return engine::Stage::worldCentre(*n); }
    // The object sits in the slot's parent, centred on the slot, above it.
    void expectIn(const engine::Node::Ptr& obj, const engine::Node::Ptr& box) {
        EXPECT_EQ(obj->getParent(), bag.get());
        EXPECT_EQ(obj->getPosition(), box->getPosition());
        EXPECT_EQ(obj->getLocalZOrder(), 3);
        EXPECT_EQ(obj->getOpacity(), 255);
    }
    // Objects and slots are siblings in the bag, so the slots are subtracted: three slots and two
    // objects are five children and give 2.
    std::size_t objectsIn(const engine::Node::Ptr& parent) const {
        return parent->getChildrenCount() - boxes.size();
    }

    engine::Stage stage;
    engine::Node::Ptr bag, obj1, obj3;
    std::vector<engine::Node::Ptr> boxes;
    UIDrag::Ptr layer;
    UIDragItem::Ptr item1, item2, item3;
    std::vector<std::string> journal;
    bool allowUp = true;
    // Turns false at the first move in which the object is not a child of the layer and then stays
    // false. It would also be true with no moves at all, so it is checked together with the move
    // count.
    bool movedInLayer = true;
    int moves = 0;
};

TEST_F(DragTest, DropIntoAnEmptySlot) {
    expectIn(obj1, boxes[0]);
    // Picked up and dropped off centre by the same (5, 5), yet expectIn wants exact centres: the
    // drop snaps the object to its slot.
    stage.drag(centre(boxes[0]) + Vec2(5, 5), centre(boxes[1]) + Vec2(5, 5));
    EXPECT_EQ(item2->getDragObj(), obj1);
    EXPECT_FALSE(item1->getDragObj());
    expectIn(obj1, boxes[1]);
    EXPECT_TRUE(movedInLayer);
    EXPECT_GT(moves, 1);
    EXPECT_EQ(journal, (std::vector<std::string>{"upBefore:box1", "upAfter:box1", "moveBefore:box1",
                                                 "downBefore:box1>box2", "downAfter:box1>box2"}));
    EXPECT_FALSE(layer->isDragging());
    EXPECT_FALSE(layer->isSwallowTouches());
}

// A drop on an occupied slot: back home without swap mode, exchanged with it.
TEST_F(DragTest, DropOnAnOccupiedSlot) {
    // The case without swapping runs first because it leaves both objects at home, so the second
    // case starts from the same layout.
    for (bool swap : {false, true}) {
        SCOPED_TRACE(swap);
        layer->isExchangeModel = swap;
        journal.clear();
        stage.drag(centre(boxes[0]), centre(boxes[2]));
        if (swap) {
            EXPECT_EQ(item3->getDragObj(), obj1);
            EXPECT_EQ(item1->getDragObj(), obj3);
            expectIn(obj1, boxes[2]);
            expectIn(obj3, boxes[0]);
            EXPECT_EQ(journal.back(), "downAfter:box1>box3");
        } else {
            EXPECT_EQ(item1->getDragObj(), obj1);
            EXPECT_EQ(item3->getDragObj(), obj3);
            expectIn(obj1, boxes[0]);
            expectIn(obj3, boxes[2]);
            EXPECT_EQ(journal.back(), "downBefore:box1>box3") << "no drop, and no call with no target";
        }
    }
}

// Dropped outside every slot, or back on its own: home again, and the
// down-before callback hears of it with no target.
TEST_F(DragTest, DropOutsideAnySlotGoesHome) {
    // The second point is 10 away from the centre of a slot reaching 40 to each side, so it is
    // still over the object's own slot, which does not count as a target.
    for (Vec2 to : {Vec2(600, 500), centre(boxes[0]) + Vec2(10, -10)}) {
        journal.clear();
        stage.drag(centre(boxes[0]), to);
        EXPECT_EQ(item1->getDragObj(), obj1);
        expectIn(obj1, boxes[0]);
        EXPECT_EQ(journal.back(), "downBefore:box1>none");
    }
}

TEST_F(DragTest, HinderAndVetoStartNoDrag) {
    auto hinder = sized("hinder", 30, 30, centre(boxes[0]));
    scene->addChild(hinder);
    layer->addHinder(hinder);
    stage.drag(centre(boxes[0]), centre(boxes[1]));
    // A hinder under the finger stops the drag before even the first callback is asked.
    EXPECT_TRUE(journal.empty());
    expectIn(obj1, boxes[0]);

    // The hinder stays registered with the layer; being off the scene is enough to end its effect.
    hinder->removeFromParent();
    allowUp = false;
    stage.drag(centre(boxes[0]), centre(boxes[1]));
    EXPECT_EQ(journal, (std::vector<std::string>{"upBefore:box1"}));
    expectIn(obj1, boxes[0]);
    EXPECT_FALSE(item2->getDragObj());

    allowUp = true;
    journal.clear();
    stage.drag(centre(boxes[1]), centre(boxes[2])); // an empty slot has nothing to pick up
    EXPECT_TRUE(journal.empty());
}

// Finger 2 goes down on slot 3 while finger 1 is already dragging. Its whole gesture must have no
// effect, and finger 1 must still be able to finish its drop afterwards.
TEST_F(DragTest, OneDragAtATime) {
    auto& events = engine::Director::getInstance().getEventDispatcher();
    using Phase = engine::EventDispatcher::TouchPhase;
    events.queueTouch(Phase::Began, 1, centre(boxes[0]));
    frames(1);
    events.queueTouch(Phase::Moved, 1, centre(boxes[0]) + Vec2(30, 0));
    events.queueTouch(Phase::Began, 2, centre(boxes[2]));
    frames(1);
    events.queueTouch(Phase::Moved, 2, centre(boxes[1]));
    events.queueTouch(Phase::Ended, 2, centre(boxes[1]));
    frames(1);
    expectIn(obj3, boxes[2]);
    events.queueTouch(Phase::Moved, 1, centre(boxes[1]));
    events.queueTouch(Phase::Ended, 1, centre(boxes[1]));
    frames(1);
    expectIn(obj1, boxes[1]);
    EXPECT_EQ(item3->getDragObj(), obj3);
}

// Mirror mode: the slot shows a fresh copy while its object is away; a
// failed drop takes the copy away again, so the slot never shows two.
TEST_F(DragTest, MirrorModeCopiesAndTidiesUp) {
    layer->isISOModel = true;
    int made = 0;
    // The counter gives each object its own name and shows how often the factory is asked: once
    // for the object in the slot, then once for each drag.
    item1->setDragObjFun([&] {
        ++made;
        return sized("copy" + std::to_string(made), 40, 40, {});
    });
    auto original = item1->getDragObj();
    ASSERT_EQ(made, 1);
    EXPECT_EQ(objectsIn(bag), 2u) << "obj1 was dropped for the factory's object";

    float opacityWhileDragging = 0;
    // Replaces the move callback from SetUp, so moves and movedInLayer are not updated in this
    // test.
    layer->setOnDragMoveEvent([&](const UIDragItem::Ptr&, const engine::Node::Ptr& obj, const Vec2&, const Vec2&) {
        opacityWhileDragging = obj->getOpacity();
    });
    // The drag builds copy 2 for the slot, and the failed drop removes it: the original and obj3
    // are left, two objects again.
    stage.drag(centre(boxes[0]), Vec2(700, 500));
    EXPECT_EQ(opacityWhileDragging, 150);
    EXPECT_EQ(made, 2);
    EXPECT_EQ(item1->getDragObj(), original);
    expectIn(original, boxes[0]);
    EXPECT_EQ(objectsIn(bag), 2u);

    // This time the copy stays in slot 1, the original moves to slot 2 and obj3 is still in slot
    // 3, which makes three objects.
    stage.drag(centre(boxes[0]), centre(boxes[1]));
    EXPECT_EQ(item2->getDragObj(), original);
    ASSERT_TRUE(item1->getDragObj());
    EXPECT_NE(item1->getDragObj(), original) << "the slot keeps showing a copy";
    EXPECT_TRUE(item2->getDragObjFun()) << "the target takes the factory";
    EXPECT_EQ(objectsIn(bag), 3u);
}

TEST_F(DragTest, ItemsAndScrolledContent) {
    // Items are looked up by their slot; the object lying in a slot finds nothing.
    EXPECT_EQ(layer->find(boxes[2]), item3);
    EXPECT_FALSE(layer->find(obj1));
    auto added = layer->addDragItem(sized("box4", 10, 10, {}), nullptr, 7, -1);
    EXPECT_EQ(added->getGroup(), 7);
    EXPECT_EQ(added->getZ(), -1);
    EXPECT_EQ(UIDragItem::create(boxes[0])->getGroup(), -1);

    auto scroll = engine::ScrollView::create();
    scroll->setContentSize({100, 100});
    scroll->setPosition(600, 100);
    scroll->setInnerContainerSize({100, 400});
    scene->addChild(scroll);
    scroll->jumpToTop();
    // Scrolled to the top, the content of height 400 reaches from 300 below this corner to 100
    // above it, while the view shows the upper 100. The point at -50 is on hidden content and is
    // reported; one inside the view, or beside the content altogether, is not.
    const Vec2 ll = scroll->convertToWorldSpace({0, 0});
    EXPECT_FALSE(UIDrag::handler_ScrollView(*scroll, ll + Vec2(50, 50)));
    EXPECT_TRUE(UIDrag::handler_ScrollView(*scroll, ll + Vec2(50, -50)));
    EXPECT_FALSE(UIDrag::handler_ScrollView(*scroll, ll + Vec2(500, 50)));

    // Clearing the items also takes their objects off the bag, not just out of the list.
    layer->removeDragAll();
    EXPECT_TRUE(layer->getDragItems().empty());
    EXPECT_FALSE(obj1->getParent());
}

using RadioButtonGroupTest = ComponentTest;

TEST_F(RadioButtonGroupTest, KeepsOneBoxChecked) {
    engine::Stage stage;
    app::RadioButtonGroup group;
    std::vector<std::shared_ptr<engine::CheckBox>> boxes;
    for (int i = 0; i < 3; ++i) {
        auto box = engine::CheckBox::create();
        box->setContentSize({40, 40});
        box->setPosition(100 + 60 * i, 100);
        scene->addChild(box);
        group.addRadioButton(box);
        boxes.push_back(box);
    }
    EXPECT_FALSE(group.getSelectedButton());
    // One mark for each box: x for checked, - for clear, with ! added when the box is disabled.
    // "-x!-" means the middle box is checked and cannot be tapped.
    auto state = [&] {
        std::string s;
        for (const auto& b : boxes)
            s += std::string(b->isSelected() ? "x" : "-") + (b->isEnabled() ? "" : "!");
        return s;
    };
    stage.tap(*boxes[1]);
    EXPECT_EQ(state(), "-x!-");
    EXPECT_EQ(group.getSelectedButton(), boxes[1]);
    stage.tap(*boxes[0]);
    EXPECT_EQ(state(), "x!--") << "the second box is cleared and can be tapped again";
    // The group disables the box it has checked, so this tap has no effect and one box always
    // remains chosen.
    stage.tap(*boxes[0]);
    EXPECT_EQ(state(), "x!--") << "a tap on the checked box cannot clear it";
    stage.tap(*boxes[2]);
    EXPECT_EQ(state(), "--x!");
    EXPECT_EQ(group.getSelectedButton(), boxes[2]);
}

} // namespace
} // namespace apptest
