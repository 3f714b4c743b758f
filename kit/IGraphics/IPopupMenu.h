/*
 * Stores a menu's entries with a chosen index and a callback that receives the menu itself. A
 * caller sets the index first and then runs the function, which can read the choice back through
 * GetChosenItem.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace iplug
{
namespace igraphics
{

// A menu model: items, the index the user chose and the function run on a choice.
class IPopupMenu
{
public:
  class Item
  {
  public:
    // Single bits, so one item can combine several, such as kDisabled | kChecked for 5.
    enum Flags
    {
      kNoFlags = 0,
      kDisabled = 1 << 0,
      kTitle = 1 << 1,
      kChecked = 1 << 2,
      kSeparator = 1 << 3
    };

    Item(const char* text, int flags = kNoFlags, int tag = -1) : mText(text ? text : ""), mFlags(flags), mTag(tag) {}

    const char* GetText() const { return mText.c_str(); }
    int GetFlags() const { return mFlags; }
    int GetTag() const { return mTag; }

  private:
    std::string mText;
    int mFlags;
    int mTag;
  };

  using MenuFunc = std::function<void(IPopupMenu*)>;

  explicit IPopupMenu(const char* title = "", MenuFunc func = nullptr)
  : mTitle(title ? title : ""), mFunc(std::move(func))
  {
  }

  // Takes ownership, so the item must come from new. The returned pointer stays valid as the list
  // grows, because the vector moves only the owning pointers.
  Item* AddItem(Item* item)
  {
    mItems.emplace_back(item);
    return item;
  }

  int NItems() const { return static_cast<int>(mItems.size()); }
  // Null outside the list, which also covers the initial choice of -1.
  Item* GetItem(int index) const { return index >= 0 && index < NItems() ? mItems[index].get() : nullptr; }
  Item* GetChosenItem() const { return GetItem(mChosenItemIdx); }
  int GetChosenItemIdx() const { return mChosenItemIdx; }
  void SetChosenItemIdx(int index) { mChosenItemIdx = index; }
  const char* GetTitle() const { return mTitle.c_str(); }

  void ExecFunction()
  {
    if (mFunc)
      mFunc(this);
  }

private:
  std::string mTitle;
  MenuFunc mFunc;
  std::vector<std::unique_ptr<Item>> mItems;
  int mChosenItemIdx = -1;
};

} // namespace igraphics
} // namespace iplug
