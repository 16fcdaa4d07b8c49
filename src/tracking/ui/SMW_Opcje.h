#pragma once

#include "tracking/SMW_Opcje.h"

#include <QDialog>

#include <functional>
#include <optional>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

// "Opcje": the options of a vector-map tracking window, one instance per owner window. Its own
// settings are SMW.bic ("OK" writes it, closing reads it again); the map choices and the two
// check lists are the owner's, which reads and writes opcjeekrsledzmapawew.bic through
// MapaDoRekordu / MapaZRekordu.
class TOSMW_Opcje : public QDialog
{
    Q_OBJECT
public:
    explicit TOSMW_Opcje(QWidget *parent = nullptr);

    TRekSMW Rekord;
    std::function<std::optional<velmo::TColor>(velmo::TColor)> WybierzKolor;
    // The owner's choices: the display classes of its prepared areas ("Klasy obszarów") and its
    // corridors ("Tylko wybrane"). A button stays disabled while its choice is not given.
    std::function<void()> WybierzKlasyObszarow;
    std::function<void()> WybierzKorytarze;

    void MapaZRekordu(const TRekOpcjeMapySMW &r);
    TRekOpcjeMapySMW MapaDoRekordu() const;

    void FormShow();
    void Button1Click();
    void FormClose();

protected:
    void showEvent(QShowEvent *e) override;
    void done(int r) override;

private:
    void pokazKolory();

    QLineEdit *eCzasWazRQ, *eSkalaObs, *eRWysw, *eRWybr;
    QPushButton *imrWyswTlo, *ImRWyswNap, *imrWybrTlo, *ImRWybrNap;
    QRadioButton *rbTPrac_PoczD, *rbTPrac_24;
    QCheckBox *cbLKM, *cbObszary, *cbobszarys, *cbStrefy, *cbNazwyObs, *cbDrogiPlatne, *cbKorytarze,
            *cbDanePojazdow, *cbDaneRQ1, *cbDaneTacho, *cbNotkiPoj, *cbOgony, *cbWyrPost,
            *cbRejestracja, *cbCzasPoprPoz, *cbBlokNazwaPoj;
    QListWidget *cbOpcjeWOknie1, *cbKolumny1;
    QPushButton *Button5, *Button3; // "Klasy obszarów", "Tylko wybrane"
};
