/*
 * Draws the editor's widgets and turns mouse input into parameter changes. Knobs and value fields
 * read the current value at each draw, so the picture follows the parameter. The drop-down and the
 * about panel each build a companion control, a label and a link, and hold it in a unique_ptr
 * until OnAttached releases it to the graphics context. After that they reach it through a raw
 * pointer, which is valid only while the context keeps the control.
 */
#include "CustomControls.h"

#include <algorithm>
#include <string>

#include "IGraphics.h"
#include "IPlugParameter.h"
#include "Version.h"

using namespace iplug::igraphics;

namespace
{
const char* InfoTitle()
{
  // The string is static so that the pointer returned by c_str() stays valid after the call.
  static const std::string title = std::string("Vantorel v") + version::kString;
  return title.c_str();
}

const char* const kInfoDescription = "A cycle-accurate software emulation of the unique phaser algorithm from the "
                                     "classic Ensoniq DP/4 effects processor.";
const char* const kInfoCredits[] = {"Original hardware and ESP chip: Ensoniq.",
                                    "Original phaser and delay algorithms: Ensoniq."};
} // namespace

KnobControl::KnobControl(const IRECT& bounds, const IBitmap& bitmap, int paramIdx, bool isToggle)
: IKnobControlBase(bounds, paramIdx), IBitmapBase(bitmap), mIsToggle(isToggle)
{
  // Draw reads the value and the blend through mControl, which this call points at the knob
  // itself.
  AttachIControl(this);
}

void KnobControl::OnMouseDown(float x, float y, const IMouseMod& mod)
{
  if (!mIsToggle)
  {
    IKnobControlBase::OnMouseDown(x, y, mod);
    return;
  }
  const iplug::IParam* param = GetParam();
  if (!param)
    return;
  // The new value is an end of the normalised range: a parameter at 0 goes to 1, any other value
  // goes to 0. SetDirty(true) then passes the change on to the parameter.
  SetValue(param->Value() == 0.0 ? 1.0 : 0.0);
  SetDirty(true);
}

void KnobControl::OnMouseDrag(float x, float y, float dX, float dY, const IMouseMod& mod)
{
  // A toggle ignores drags, so moving the mouse after the click cannot leave it between its two
  // states.
  if (!mIsToggle)
    IKnobControlBase::OnMouseDrag(x, y, dX, dY, mod);
}

void KnobControl::OnRescale()
{
  mBitmap = GetUI()->GetScaledBitmap(mBitmap);
}

void KnobControl::Draw(IGraphics& g)
{
  const int n = mBitmap.N();
  // Without a usable bitmap there is nothing to draw.
  if (mBitmap.W() <= 0 || mBitmap.H() <= 0 || n <= 0)
    return;
  int frame = 1;
  // Frames count from 1, and adding 0.5 before the cast rounds to the nearest. With 31 frames a
  // value of 0.5 gives 1 + int(15.5) = 16; with two frames a value of 1 gives 1 + int(1.5) = 2.
  if (n >= 2)
    frame = std::clamp(1 + static_cast<int>(0.5 + mControl->GetValue() * (n - 1)), 1, n);
  // The width alone sets the scale for both axes, so the height follows the bitmap's proportions
  // and not mRECT.
  const float s = (mRECT.R - mRECT.L) / static_cast<float>(mBitmap.W());
  g.PathTransformSave();
  g.PathTransformTranslate(mRECT.L, mRECT.T);
  g.PathTransformScale(s, s);
  const IRECT frameRect(0.f, 0.f, static_cast<float>(mBitmap.FrameWidth()), static_cast<float>(mBitmap.FrameHeight()));
  g.DrawBitmap(mBitmap, frameRect, frame, &mControl->GetBlend());
  g.PathTransformRestore();
}

void TextSliderControl::Draw(IGraphics& g)
{
  const iplug::IParam* param = GetParam();
  if (!param)
    return;
  std::string text;
  param->GetDisplay(param->Value(), false, text, true);
  text += "'";
  const IText style(14.f, EditorColor(editor_colors::kAccent), "Roboto-Regular", EAlign::Center, EVAlign::Middle);
  g.DrawText(style, text.c_str(), IRECT(mRECT.L, mRECT.T, mRECT.R + 6.f, mRECT.B));
}

BackgroundImage::BackgroundImage(const IRECT& bounds, std::initializer_list<IBitmap> bitmaps)
: IControl(bounds), mBitmaps(bitmaps)
{
}

// The order of the candidates matters, because a later match replaces an earlier one: listed from
// largest to smallest, the smallest that is big enough wins. A 1280 x 234 area at draw scale 2
// needs 234 * 1280 * 4 = 1198080 pixels.
const IBitmap* BackgroundImage::Choose(float drawScale) const
{
  if (mBitmaps.empty())
    return nullptr;
  const int need = static_cast<int>((mRECT.B - mRECT.T) * ((mRECT.R - mRECT.L) * (drawScale * drawScale)));
  const IBitmap* choice = &mBitmaps.front();
  for (const IBitmap& bitmap : mBitmaps)
    if (bitmap.W() * bitmap.H() > need)
      choice = &bitmap;
  return choice;
}

void BackgroundImage::Draw(IGraphics& g)
{
  if (const IBitmap* bitmap = Choose(g.GetDrawScale()))
    g.DrawFittedBitmap(*bitmap, mRECT, &mBlend);
}

Dropdown::Dropdown(const IRECT& bounds, int paramIdx)
: IControl(bounds, paramIdx),
  mUnattachedLabel(std::make_unique<ITextControl>(
    LayoutRect(editor_layout::kChipRateMenu), "",
    IText(16.f, EditorColor(editor_colors::kAccent), "Roboto-Regular", EAlign::Center, EVAlign::Middle),
    DEFAULT_BGCOLOR)),
  mLabel(mUnattachedLabel.get()),
  mMenu(std::make_unique<IPopupMenu>("Menu",
                                     [this](IPopupMenu* menu)
                                     {
                                       const iplug::IParam* param = GetParam();
                                       const IPopupMenu::Item* item = menu->GetChosenItem();
                                       if (!param || !item)
                                         return;
                                       // The tag is the entry's index in the parameter's text
                                       // list, set in OnAttached, and is taken here as the plain
                                       // parameter value before it is normalised.
                                       SetValueFromUserInput(
                                         param->ToNormalized(param->Constrain(static_cast<double>(item->GetTag()))));
                                     }))
{
}

Dropdown::~Dropdown() = default;

void Dropdown::OnAttached()
{
  const iplug::IParam* param = GetParam();
  for (int i = 0; param && i < param->NDisplayTexts(); ++i)
    mMenu->AddItem(new IPopupMenu::Item(param->GetDisplayText(i), IPopupMenu::Item::kNoFlags, i));
  updateDisplay();
  // mLabel keeps the address, so the label stays reachable once the unique_ptr is empty.
  GetUI()->AttachControl(mUnattachedLabel.release());
}

void Dropdown::OnMouseDown(float, float, const IMouseMod&)
{
  GetUI()->CreatePopupMenu(*this, *mMenu, mRECT);
}

void Dropdown::Draw(IGraphics&)
{
  updateDisplay();
}

void Dropdown::updateDisplay()
{
  const iplug::IParam* param = GetParam();
  if (!param)
    return;
  const std::string text = param->GetDisplayText(param->Value());
  // The label drops everything from the first parenthesis on: "A (B)" shows as "A ". Without one,
  // find returns npos and the whole text stays.
  mLabel->SetStr(text.substr(0, text.find('(')).c_str());
}

InfoView::InfoView(const IRECT& bounds)
: IControl(bounds), mBodyText(24.f, EditorColor(editor_colors::kInfoText), "TextFont", EAlign::Near, EVAlign::Top),
  mTitleText(26.f, EditorColor(editor_colors::kInfoTitle), "TextFont", EAlign::Near, EVAlign::Top),
  mLinkText(20.f, EditorColor(editor_colors::kInfoText), "TextFont", EAlign::Near, EVAlign::Top)
{
  Hide(true);
  mUnattachedLink = std::make_unique<IURLControl>(IRECT(), VANTOREL_INFO_LINK_CAPTION, VANTOREL_INFO_LINK_URL,
                                                  mLinkText, COLOR_TRANSPARENT, COLOR_WHITE, mLinkText.mFGColor);
  mLink = mUnattachedLink.get();
}

InfoView::~InfoView() = default;

void InfoView::OnAttached()
{
  GetUI()->AttachControl(mUnattachedLink.release());
}

void InfoView::setVisible(bool visible)
{
  // The link is a control of its own, so it has to be hidden and shown together with the panel.
  mLink->Hide(!visible);
  Hide(!visible);
}

void InfoView::OnMouseDown(float, float, const IMouseMod&)
{
  mLink->Hide(true);
  Hide(true);
}

void InfoView::Draw(IGraphics& g)
{
  const float w = static_cast<float>(g.Width()), h = static_cast<float>(g.Height());
  g.FillRect(IColor(220, 0, 0, 0), IRECT(0.f, 0.f, w, h), &mBlend);
  // The column is 800 units wide and centred. With a positive height t comes to 0, so the title
  // starts at 32, the link at 60 and the description at 98.
  const float f = h > 0.f ? h : 800.f;
  const float l = w * 0.5f - 400.f, t = h * 0.5f - f * 0.5f;
  const float r = l + 800.f, b = t + f;
  float y = t + 32.f;
  g.DrawText(mTitleText, InfoTitle(), IRECT(l, y, r, b));
  y += 28.f;
  mLink->SetTargetAndDrawRECTs(IRECT(l, y, r, y + 24.f));
  mLink->SetMouseIsOver(false);
  mLink->OnResize();
  y += 38.f;
  g.DrawText(mBodyText, kInfoDescription, IRECT(l, y, r, b));
  for (const char* credit : kInfoCredits)
  {
    y += 28.f;
    g.DrawText(mBodyText, credit, IRECT(l, y, r, b));
  }
}
