/*
 * Leads a player from the remembered account or an interactive login through the compliance check
 * to the run buttons. Each service answer may arrive on a foreign thread, so it is wrapped by the
 * relay and continues in a later frame on the main thread. A found account is stored, then
 * compliance starts, and its code decides which view is called. On channels other than the account
 * channel the service is never touched.
 */
#include "services/account/TapTapManager.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"

namespace {

// A view that nobody has connected is skipped.
void Call(const std::function<void()>& view) {
    if (view) {
        view();
    }
}

} // namespace

void TapTapManager::Awake() {
    instance = this;
    // Captures the scene and not this component, so posting from another thread does not touch the
    // front. It must be set before Init, whose callbacks copy it through Relay.
    _post = [scene = &gameObject().scene()](std::function<void()> call) { scene->Post(std::move(call)); };
    Init();
}

void TapTapManager::OnDestroy() {
    // An instance that has since taken over the pointer is left in place.
    if (instance == this) {
        instance = nullptr;
    }
}

std::function<void(TapTapManager::MainCall)> TapTapManager::Relay() {
    return [post = _post, front = engine::Ref<TapTapManager>(*this)](MainCall call) {
        post([front, call = std::move(call)] {
            // The reference is resolved only here, inside the posted call, so a front destroyed
            // while the answer was queued simply drops it.
            if (TapTapManager* resolved = front.Get()) {
                call(*resolved);
            }
        });
    };
}


void TapTapManager::Init() {
    if (QuDao != kAccountChannel) {
        isLogin = true;
        return;
    }
    const account::CoreOptions core{.clientId = client_id, .clientToken = clientToken, .region = "cn", .language = "zh_Hans", .enableLog = true};
    _service.Init(core);
    _service.Init(core, account::ComplianceOptions{.showSwitchAccount = true, .useAgeRange = false});
    // Registered before any account is asked for, since compliance results come back only through
    // this callback.
    _service.RegisterComplianceCallback(
        [relay = Relay()](int code) { relay([code](TapTapManager& front) { front.OnCompliance(code); }); });
    _service.GetCurrentAccount([relay = Relay()](account::AccountQuery query) {
        relay([query = std::move(query)](TapTapManager& front) {
            if (!query.error.empty()) {
                engine::Log::Write("the remembered account cannot be asked for: " + query.error);
                return;
            }
            // Only records the account. Compliance and isLogin wait for GetLoginInfo or a login.
            front._taptapaccount = query.account;
        });
    });
}

void TapTapManager::Start() {
    // Whatever account is known now; the remembered one may still be on its way.
    if (QuDao != kAccountChannel || _taptapaccount) {
        Call(views.showLogin);
    } else {
        Call(views.showTapLogin);
    }
}

void TapTapManager::GetLoginInfo(bool login) {
    engine::Log::Trace("开始登录");
    _service.GetCurrentAccount([relay = Relay(), login](account::AccountQuery query) {
        relay([query = std::move(query), login](TapTapManager& front) { front.OnRemembered(query, login); });
    });
}

void TapTapManager::OnRemembered(const account::AccountQuery& query, bool login) {
    if (!query.error.empty()) {
        engine::Log::Write("the remembered account cannot be asked for: " + query.error);
        // A failed query stops here even when a login was wanted; only a clean answer without an
        // account leads on to the login screen.
        return;
    }
    _taptapaccount = query.account;
    if (_taptapaccount) {
        engine::Log::Trace("存在登录信息");
        StartCompliance();
        // Marks that an account is known. The compliance verdict arrives separately in
        // OnCompliance, which is what calls for the run buttons.
        isLogin = true;
        return;
    }
    engine::Log::Trace("*------");
    if (login) {
        LoginAsync();
    }
}

void TapTapManager::LoginAsync() {
    engine::Log::Trace("异步登录开始");
    _service.LoginWithScopes({"public_profile"}, [relay = Relay()](account::LoginResult result) {
        relay([result = std::move(result)](TapTapManager& front) { front.OnLogin(result); });
    });
}

void TapTapManager::OnLogin(const account::LoginResult& result) {
    switch (result.outcome) {
    case account::LoginOutcome::Succeeded:
        // Must be stored before StartCompliance, which reads the id from it and does nothing
        // without an account. The other outcomes leave the account and isLogin as they were.
        _taptapaccount = result.account;
        StartCompliance();
        isLogin = true;
        break;
    case account::LoginOutcome::Cancelled:
        Tip("登录取消");
        break;
    case account::LoginOutcome::Failed: {
        const std::string text = "登录失败: " + result.message;
        Tip(text);
        engine::Log::Write(text);
        break;
    }
    }
}

void TapTapManager::StartCompliance() {
    if (_taptapaccount) {
        _service.StartCompliance(_taptapaccount->unionId);
    }
}

// Both restriction codes only show a tip, so the run buttons are not called for. A code such as 1
// falls to the default and leaves just a trace.
void TapTapManager::OnCompliance(int code) {
    switch (code) {
    case kAdmitted:
        Call(views.showLogin);
        break;
    case kPeriodRestricted:
        Tip("未成年当前时间无法游戏");
        break;
    case kDurationLimited:
        Tip("未成年游戏时间限制!");
        break;
    case kRealNameStopped:
        engine::Log::Write("the real-name check was abandoned: the game ends");
        Call(views.quit);
        break;
    default:
        engine::Log::Trace("compliance answered " + std::to_string(code) + "; nothing to do");
        break;
    }
}

void TapTapManager::Tip(const std::string& text) const {
    if (views.showTip) {
        views.showTip(text);
    }
}
