#pragma once

#include "reporting/mainmap/MXGlowneMapa.h"

#include <QDialog>

#include <array>
#include <functional>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSlider;
class QTableWidget;
class QTabWidget;
class QToolButton;
class TOObsl_Obszary;

// "Opcje" of the main map window: what the map shows, the speed classes and their colours, the
// track's width and mode, the replay surroundings and the rules that colour the track by
// activated inputs. The boxes are the window's options record, the numbers its track
// configuration: `Wypelnij` copies them in before showing, `PrzejmijPola` and
// `PrzejmijKonfiguracje` back. The rules
// are the window's own list, kept in "MXWyrWeKol.bin".
class TOMXGlowneMapa_Opcje : public QDialog
{
    Q_OBJECT
public:
    // The rule editor's answer: the text (input names joined by " + ") and the colour.
    struct Regula
    {
        QString Tekst;
        TColor Kolor = 0;
    };

    explicit TOMXGlowneMapa_Opcje(TOMXGlowneMapaDane &dane, QWidget *parent = nullptr);

    // The window's areas drawer, set before each showing (the window may make it anew).
    TOObsl_Obszary *Obszary = nullptr;

    // What the dialog asks through other windows; tests install their own. Without a rule editor
    // "Dodaj" and "Edytuj" are disabled.
    std::function<std::optional<Regula>(const Regula *)> EdytorReguly;
    std::function<std::optional<QColor>(const QColor &)> WyborKoloru;
    std::function<std::optional<QString>()> NazwaSzablonu;
    std::function<std::optional<QString>(const QStringList &)> WyborSzablonu;
    std::function<void()> WybierzKorytarze; // the window's corridor choice and redraw
    std::function<bool()> PokazObszaryStale; // the fixed-places options, true on "OK"

    int Wynik = 0; // 1 after "OK"

    void Wypelnij();
    // The boxes are the window's whatever the dialog's result; the numbers only after "OK".
    void PrzejmijPola();
    void PrzejmijKonfiguracje();
    void FormShow();

    // handlers
    void cbObszaryClick();
    void ProbkaClick(int klasa);
    void Button6Click(); // "Dodaj"
    void Button7Click(); // "Edytuj"
    void Button8Click(); // "Usuń"
    void BitBtn8Click(); // save a template
    void BitBtn9Click(); // read a template
    void Button3Click(); // "Obszary stałe"
    void OdswiezReguly();

    QTabWidget *PageControl1 = nullptr;
    QCheckBox *cbObszary = nullptr, *cbObszaryS = nullptr, *cbStrefy = nullptr, *cbSymbole = nullptr,
              *cbDrogiPlatne = nullptr, *cbKorytarze = nullptr, *cbNazwyObs = nullptr,
              *cbDaneZCzuwania = nullptr, *cbPominBadPoz = nullptr, *cbOtoczenieAnim = nullptr,
              *cbWyrWeKol = nullptr;
    std::array<QCheckBox *, 4> cbNOS{};
    QLineEdit *eSkalaObs = nullptr, *eOtoczD = nullptr, *eOtoczH = nullptr, *eOtoczM = nullptr;
    std::array<QLineEdit *, 4> Edit{};
    std::array<QToolButton *, 5> Image{};
    std::array<QLabel *, 3> ImageStrzalki{}; // Image6..Image8
    QLabel *Label16 = nullptr, *Label17 = nullptr;
    QSlider *tb1 = nullptr;
    QRadioButton *rbTrasaZOznaczeniemPredkosci = nullptr, *RadioButton2 = nullptr;
    QTableWidget *eKolorsWe = nullptr;
    QPushButton *Button1 = nullptr, *Button2 = nullptr, *Button3 = nullptr, *Button4 = nullptr,
                *Button5 = nullptr, *Button6 = nullptr, *Button7 = nullptr, *Button8 = nullptr;
    QToolButton *BitBtn8 = nullptr, *BitBtn9 = nullptr;

protected:
    void showEvent(QShowEvent *e) override;

private:
    void malujProbke(int klasa);
    void zapiszReguly();

    TOMXGlowneMapaDane &m_dane;
};
