#pragma once

#include "core/StartupSequence.h"

#include <QDialog>
#include <QStringList>

class QPlainTextEdit;

// The list window "Lista": one read-only text memo that the administration tools fill and show,
// modally or not. Created once at start (OTestMemo2).
class TOTestMemo2 : public QDialog, public velmo::StartupObject
{
    Q_OBJECT
public:
    explicit TOTestMemo2(QWidget *parent = nullptr);
    ~TOTestMemo2() override;

    QPlainTextEdit *Memo1 = nullptr;

    void Wyczysc();
    void Dodaj(const QString &linia);
    void Ustaw(const QStringList &linie);
    QStringList Linie() const;
};

extern TOTestMemo2 *OTestMemo2;
