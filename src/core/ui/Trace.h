#pragma once

#include "core/StartupSequence.h"
#include "core/Trace.h"

#include <QString>
#include <QWidget>

#include <array>

class QPlainTextEdit;
class QToolButton;

namespace velmo {
class GradientPanel;
}

// The trace window "TRACE" (created at start, 12th, and left hidden): six memos, one per trace
// channel, the toggle "Active" that lets lines reach the memos and "Clear". Each channel's line
// also goes to its file while the channel's file switch is on.
class TOTrace : public QWidget, public velmo::StartupObject, public velmo::OdbiorcaTrace
{
    Q_OBJECT
public:
    static constexpr int kMaksLinii = 500; // a memo holding more is cleared before the next line

    explicit TOTrace(QWidget *parent = nullptr);
    ~TOTrace() override;

    void Kanal1(const QString &tekst) { Kanal(1, tekst); }
    void Kanal2(const QString &tekst) { Kanal(2, tekst); }
    void Kanal3(const QString &tekst) { Kanal(3, tekst); }
    void Kanal4(const QString &tekst) { Kanal(4, tekst); }
    void Kanal5(const QString &tekst) { Kanal(5, tekst); }
    void Kanal6(const QString &tekst) { Kanal(6, tekst); }
    // Traces one line on channel 1..6 (GUI thread).
    void Kanal(int kanal, const QString &tekst) override;

    void SpeedButton2Click();

    // The lines a memo holds (0 for an empty one).
    int LiczbaLinii(int kanal) const;
    QPlainTextEdit *Memo(int kanal) const;

    QToolButton *bAkt = nullptr;
    QToolButton *SpeedButton2 = nullptr;
    std::array<QPlainTextEdit *, velmo::kKanalyTrace> Memos{};

    QString KatalogProgramu;
    bool BladZapisu = false; // a line could not be appended to its file

protected:
    void showEvent(QShowEvent *event) override;

private:
    velmo::GradientPanel *m_tlo = nullptr;
};

extern TOTrace *OTrace;

namespace velmo {
void registerTraceShots();
} // namespace velmo
