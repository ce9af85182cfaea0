#include "radio/session/UploadSteps.h"

#include "model/CustomisationStore.h"
#include "model/RulesError.h"
#include "radio/codec/CustomisationDecoder.h"
#include "radio/codec/UploadItemReaders.h"
#include "radio/session/KeyMaterialVisibility.h"
#include "radio/session/ParameterListSteps.h"
#include "radio/session/SessionEngine.h"
#include "radio/session/SessionHost.h"

#include <algorithm>
#include <array>
#include <string>

namespace {

using Reply = CSessionEngine::Reply;
using Kind = SessionHost::MessageKind;
using Outcome = upload_items::ItemReadResult::Outcome;

constexpr int kHardwareCodeStep = 3;
constexpr int kParameterListStep = 4;
constexpr int kCustomisationStep = 5;
constexpr int kConsole2Step = 83;
constexpr int kSoftwareVersionStep = 6;
constexpr int kSoftwareDownloadStep = 49;
constexpr int kNoTab = 13;
constexpr std::size_t kHardwareCodeLength = 17;

// The mobile radios that hold a console 2 code.
constexpr std::array<const char*, 5> kConsole2Types = {"BK6", "BK7", "BK8", "BKC", "BKD"};

bool HasConsole2(CustomisationStore& store)
{
    std::string productType;
    try {
        store.CParamData::GetText(CParamIndex(901, 1), productType);
    } catch (const CRulesError&) {
        return false;   // no product type: no console 2 code to read
    }
    return std::any_of(kConsole2Types.begin(), kConsole2Types.end(),
                       [&](const char* type) { return productType == type; });
}

}  // namespace

CUploadSteps::CUploadSteps(CSessionEngine& engine, const RadioTextMapping& mapping, ParameterListQuestions& questions)
    : m_engine(engine), m_mapping(mapping), m_questions(questions)
{
    RegisterHardwareCode();
    RegisterParameterList();
    RegisterCustomisationData();
    RegisterItemReads();
}

void CUploadSteps::Start() { m_engine.Start(kHardwareCodeStep); }

void CUploadSteps::Fail()
{
    if (m_ended)
        m_ended(false);
}

void CUploadSteps::RegisterHardwareCode()
{
    m_engine.SetStepHandlers(kHardwareCodeStep, CSessionEngine::OnReply([this](const Reply& reply) {
        try {
            CustomisationStore* store = m_engine.Host().GetActiveStore();
            if (!store)
                throw CRulesError("No customisation is open.", 0);
            store->SetHardwareCode(reply.Text(kHardwareCodeLength), true);
            m_engine.SetNextStep(kParameterListStep);
        } catch (...) {
            m_engine.Host().ShowMessage(Kind::Critical, "Read Hardware Code Failed");
            m_engine.AbortComms();
            Fail();
        }
    }));
}

void CUploadSteps::RegisterParameterList()
{
    m_engine.SetStepHandlers(kParameterListStep, CSessionEngine::OnReply([this](const Reply& reply) {
        CustomisationStore* store = m_engine.Host().GetActiveStore();
        if (!store) {
            m_engine.AbortComms();
            Fail();
            return;
        }
        // A list left from an earlier check would hold its numbers twice, and the texts of
        // those parameters would be converted twice after the data: the check empties it first.
        if (CheckRadioParameterList(m_engine, *store, reply.data, reply.count, true, m_mapping, m_questions)) {
            m_engine.SetNextStep(kCustomisationStep);
            return;
        }
        Fail();
    }));
}

void CUploadSteps::RegisterCustomisationData()
{
    CSessionEngine::StepHandlers handlers;
    // No page shows values while they change.
    handlers.prepare = [this] {
        m_engine.Host().SelectTab(kNoTab);
        return true;
    };
    handlers.reply = [this](const Reply& reply) {
        CustomisationStore* store = m_engine.Host().GetActiveStore();
        if (!store) {
            m_engine.AbortComms();
            Fail();
            return;
        }
        const CustomisationDecodeResult result = DecodeCustomisationData(
            *store, reply.data, reply.count > 0 ? static_cast<std::size_t>(reply.count) : 0, m_mapping,
            {m_engine.IsReplacementNumbering(), m_engine.IsRestoreAfterSoftware()});
        for (const std::string& warning : result.warnings)
            m_engine.Host().ShowMessage(Kind::Warning, warning);
        if (!result.succeeded) {
            m_engine.Host().SelectTab(0);
            m_engine.Host().ShowMessage(Kind::Warning, result.failureMessage);
            m_engine.Host().CloseProgress();
            m_engine.EndOperation();
            Fail();
            return;
        }
        // The pass over the received texts aborts the operation when it fails.
        if (m_engine.CurrentStep() != kCustomisationStep) {
            Fail();
            return;
        }
        m_engine.SetNextStep(HasConsole2(*store) ? kConsole2Step : kSoftwareVersionStep);
    };
    m_engine.SetStepHandlers(kCustomisationStep, std::move(handlers));
}

void CUploadSteps::RegisterItemReads()
{
    for (int step : {83, 6, 78, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}) {
        m_engine.SetStepHandlers(step, CSessionEngine::OnReply([this, step](const Reply& reply) {
            CustomisationStore* store = m_engine.Host().GetActiveStore();
            if (!store) {
                m_engine.AbortComms();
                Fail();
                return;
            }
            const upload_items::ItemReadResult result = upload_items::ReadUploadItem(
                *store, step, reply.IsGood(), reply.data, reply.count > 0 ? static_cast<std::size_t>(reply.count) : 0);
            switch (result.outcome) {
            case Outcome::Stored:
                if (result.keyMaterialVisible) {
                    SetKeyMaterialVisible(*store, *result.keyMaterialVisible);
                    m_engine.NoteKeyMaterialRead(*result.keyMaterialVisible);
                }
                if (result.nextStep == upload_items::kEndOfUpload)
                    FinishUpload();
                else
                    m_engine.SetNextStep(result.nextStep);
                return;
            case Outcome::SizeMismatch:
                EndSizeMismatch(result.message);
                return;
            case Outcome::Failed:
                m_engine.Host().ShowMessage(Kind::Critical, result.message);
                m_engine.AbortComms();
                Fail();
                return;
            }
        }));
    }
}

void CUploadSteps::FinishUpload()
{
    m_engine.Host().CloseProgress();
    if (m_engine.IsUploadBeforeSoftware()) {
        m_engine.SetUploadBeforeSoftware(false);
        m_engine.SetNextStep(kSoftwareDownloadStep);
    } else {
        m_engine.EndOperation();
        m_engine.Host().SelectTab(0);
        m_engine.Host().SetStatusText("Customisation Upload Complete");
        m_engine.Host().Beep();
    }
    if (m_ended)
        m_ended(true);
}

void CUploadSteps::EndSizeMismatch(const std::string& message)
{
    m_engine.Host().CloseProgress();
    if (m_engine.IsUploadBeforeSoftware()) {
        // The software download goes on with the customisation read so far.
        m_engine.SetUploadBeforeSoftware(false);
        m_engine.SetNextStep(kSoftwareDownloadStep);
        if (m_ended)
            m_ended(true);
        return;
    }
    m_engine.EndOperation();
    m_engine.Host().SelectTab(0);
    m_engine.Host().ShowMessage(Kind::Critical, message);
    Fail();
}
