#include "services/account/TapTapManager.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"

void TapTapManager::Awake() {
    RegisterInstance();
    _post = [scene = &gameObject().scene()](std::function<void()> call) { scene->Post(std::move(call)); };
    Init();
}

void TapTapManager::OnDestroy() {
    UnregisterInstance();
}

Asker TapTapManager::CurrentAsker() const {
    return _asker != nullptr ? _asker->AskerNow() : Asker();
}

std::function<void(TapTapManager::MainCall)> TapTapManager::Relay(std::optional<Asker> asker, std::string answer) {
    return [post = _post, front = engine::Ref<TapTapManager>(*this), asker = std::move(asker),
            answer = std::move(answer)](MainCall call) {
        post([front, asker, answer, call = std::move(call)] {
            TapTapManager* resolved = front.Get();
            if (resolved != nullptr && (!asker || asker->Reaches(answer))) {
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
    const account::CoreOptions core{
        .clientId = client_id, .clientToken = clientToken, .region = "cn", .language = "zh_Hans", .enableLog = true};
    _service.Init(core);
    _service.Init(core, account::ComplianceOptions{.showSwitchAccount = true, .useAgeRange = false});
    // The compliance callback answers whichever check is in progress: OnCompliance asks that check's
    // asker. The remembered account is asked for before the start screen shows, for the front itself.
    _service.RegisterComplianceCallback([relay = Relay(std::nullopt, {})](int code) {
        relay([code](TapTapManager& front) { front.OnCompliance(code); });
    });
    _service.GetCurrentAccount([relay = Relay(std::nullopt, {})](account::AccountQuery query) {
        relay([query = std::move(query)](TapTapManager& front) { front.OnRememberedAtStart(query); });
    });
}

void TapTapManager::Start() {
    _started = true;
    if (QuDao != kAccountChannel) {
        loginShown();
        return;
    }
    // The login button until the play-time check admits the player, also one remembered from an
    // earlier start: a minor refused then is refused again now.
    tapLoginShown();
    if (_taptapaccount && !_complianceAtStartAsked) {
        _complianceAtStartAsked = true;
        StartCompliance();
    }
}

void TapTapManager::OnRememberedAtStart(const account::AccountQuery& query) {
    if (!Readable(query)) {
        return;
    }
    _taptapaccount = query.account;
    // An answer after the start-up decision goes to the check the decision could not start.
    if (_taptapaccount && _started && !_complianceAtStartAsked && !_admitted) {
        _complianceAtStartAsked = true;
        StartCompliance();
    }
}

bool TapTapManager::Readable(const account::AccountQuery& query) {
    if (query.error.empty()) {
        return true;
    }
    engine::Log::Write("the remembered account cannot be asked for: " + query.error);
    if (query.unreadable) {
        _service.ForgetCurrentAccount();
        _taptapaccount.reset();
        Tip("登录信息已失效，请重新登录");
        tapLoginShown();
    }
    return false;
}

void TapTapManager::GetLoginInfo(bool login) {
    engine::Log::Trace("开始登录");
    _service.GetCurrentAccount(
        [relay = Relay(CurrentAsker(), "the remembered account"), login](account::AccountQuery query) {
            relay([query = std::move(query), login](TapTapManager& front) { front.OnRemembered(query, login); });
        });
}

void TapTapManager::OnRemembered(const account::AccountQuery& query, bool login) {
    if (!Readable(query)) {
        return;
    }
    _taptapaccount = query.account;
    if (_taptapaccount) {
        engine::Log::Trace("存在登录信息");
        StartCompliance();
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
    _service.LoginWithScopes({"public_profile"},
                             [relay = Relay(CurrentAsker(), "the login")](account::LoginResult result) {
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
        _complianceAsker = CurrentAsker();
        _service.StartCompliance(_taptapaccount->unionId);
    }
}

void TapTapManager::OnCompliance(int code) {
    if (code == kRealNameStopped) {
        // The platform ends the game whoever asked: no showing may keep it running.
        engine::Log::Write("the real-name check was abandoned: the game ends");
        quitWanted();
        return;
    }
    if (!_complianceAsker.Reaches("the play-time check's answer " + std::to_string(code))) {
        return;
    }
    switch (code) {
    case kAdmitted:
        _admitted = true;
        loginShown();
        break;
    case kPeriodRestricted:
        Tip("未成年当前时间无法游戏");
        break;
    case kDurationLimited:
        Tip("未成年游戏时间限制!");
        break;
    default:
        engine::Log::Trace("compliance answered " + std::to_string(code) + "; nothing to do");
        break;
    }
}

void TapTapManager::Tip(const std::string& text) const {
    tipShown(text);
}
