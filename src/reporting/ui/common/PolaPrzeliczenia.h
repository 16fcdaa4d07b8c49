#pragma once

#include "reporting/operation/EV_RaportOgolnyUslugi.h"

#include <QObject>

class QCheckBox;
class QWidget;

// The queued reports' four boxes of the computation: "Ignoruj braki", "Przelicz",
// "Automatycznie" and "Z serwera", made with their names and hints, shown as the program's option
// "Nie używaj cache metadanych" says, and kept exclusive as the computation allows.
class TPolaPrzeliczenia : public QObject
{
    Q_OBJECT
public:
    TPolaPrzeliczenia(QWidget *rodzic, bool bezCacheMetadanych);

    QCheckBox *IgnorujBraki = nullptr, *Przelicz = nullptr, *Automatycznie = nullptr,
              *ZSerwera = nullptr;

    EV_RaportOgolny::TPolaWyboru Pola() const;
    // Unchecks first, so that no box's exclusion clears the box being checked.
    void UstawPola(const EV_RaportOgolny::TPolaWyboru &p);
};
