#pragma once

#include "platform/Object.h"
#include "ui/UiView.h"

#include <string_view>

namespace engine {
class ScrollList;
} // namespace engine

/// An agreement the player accepts or declines; the answer is stored under the view's own key. Accepting
/// one while the other is declined opens the other, so that one tap on the new-run button can lead
/// through both.
class AgreementView : public UiView {
public:
    /// The agreement's text; each showing starts at its top.
    engine::Ref<engine::ScrollList> text;

    void Show();
    void OkClick();
    void CancelClick();

protected:
    virtual std::string_view OwnKey() const = 0;
    virtual std::string_view OtherKey() const = 0;
    virtual AgreementView* OtherView() const = 0;
};

/// The user agreement, stored under "xieyi".
class YonghuView final : public AgreementView {
public:
    std::string_view ViewName() const override { return "YonghuView"; }

protected:
    std::string_view OwnKey() const override;
    std::string_view OtherKey() const override;
    AgreementView* OtherView() const override;
};

/// The privacy policy, stored under "yinsi".
class YinsiView final : public AgreementView {
public:
    std::string_view ViewName() const override { return "YinsiView"; }

protected:
    std::string_view OwnKey() const override;
    std::string_view OtherKey() const override;
    AgreementView* OtherView() const override;
};
