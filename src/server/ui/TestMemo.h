#pragma once

#include "core/StartupSequence.h"
#include "server/TestyDeweloperskie.h"

#include <QWidget>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The developer test form "OTestMemo" (created at start with the other windows, never on a menu):
// a dump window whose first memo other routines fill and show, and a bench of test buttons, one
// per test of the subsystems this build has.
class TOTestMemo : public QWidget, public velmo::StartupObject
{
    Q_OBJECT
public:
    explicit TOTestMemo(QWidget *parent = nullptr);
    ~TOTestMemo() override;

    // Runs the test of a button as a click does.
    bool Wykonaj(const QString &przycisk);
    // The dump use: a line added to Memo1.
    void Dopisz(const QString &linia);

    QPlainTextEdit *Memo1 = nullptr;
    QPlainTextEdit *Memo2 = nullptr;
    QPlainTextEdit *Memo3 = nullptr;
    QLineEdit *Edit1 = nullptr, *Edit2 = nullptr, *Edit3 = nullptr, *Edit4 = nullptr,
              *Edit5 = nullptr, *Edit6 = nullptr;
    QList<QPushButton *> Przyciski;

private:
    bool m_zajety = false; // a test handles events while it waits for the server
};

extern TOTestMemo *OTestMemo;

namespace velmo {
void registerTestMemoShots();
} // namespace velmo
