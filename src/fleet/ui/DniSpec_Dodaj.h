#pragma once

#include "fleet/DniSpecLogika.h"

#include <QDialog>

#include <cstdint>
#include <functional>
#include <optional>

class QComboBox;
class QLineEdit;
class QPushButton;
class TKolorSwatch;
class TWprowadzDate;

// "Dzień specjalny": one special day entered or edited on the calendar's table. "OK" stays open
// without a type, a kind and a date; otherwise the day is written, the table sorted and saved.
class TODniSpec_Dodaj : public QDialog
{
    Q_OBJECT
public:
    // `rekord`: the day edited, nullptr for a new day of calendar `sn`.
    TODniSpec_Dodaj(TOBXML_DzienSpec &tabela, std::int32_t sn, TRekBXML_DzienSpec *rekord,
                    QWidget *parent = nullptr);

    bool Wynik = false; // set by an accepted "OK"
    TRekBXML_DzienSpec *Zapisany = nullptr;

    // The colour dialog preset to a colour (tests answer it).
    std::function<std::optional<velmo::TColor>(velmo::TColor)> WybierzKolor;

    TWprowadzDate *eData = nullptr;
    QLineEdit *eIloscDni = nullptr;
    QComboBox *cbTyp = nullptr, *cbRodzaj = nullptr;
    TKolorSwatch *sNapis = nullptr, *sTlo = nullptr;
    QPushButton *bOK = nullptr, *bAnuluj = nullptr;

    TDaneDniaSpec Dane();
    void FormShow();
    void OKClick();
    void KolorClick(bool napis);

private:
    TOBXML_DzienSpec &m_tabela;
    std::int32_t m_sn;
    TRekBXML_DzienSpec *m_rekord;
    velmo::TColor m_napis = velmo::kKolorCzarny, m_tlo = velmo::kKolorBialy;
};
