#pragma once

#include "core/TColor.h"

#include <QDialog>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

class QComboBox;
class QPushButton;
class TKolorSwatch;

// "Wprowadź uwagę": the note of a report row, its text and its two colours. The report creates it
// for one use, sets the report kind whose earlier texts are offered (-1: none) and may preset the
// text and colours, shows it modally and on the result 1 takes the text and the colours.
class TOWprowadzUwage : public QDialog
{
    Q_OBJECT
public:
    explicit TOWprowadzUwage(QWidget *parent = nullptr);

    std::int32_t RodzajRaportu = -1;
    int Wynik = 0;
    velmo::TColor KolorNapisu = velmo::kKolorCzarny;
    velmo::TColor KolorTla = velmo::kKolorBialy;

    QString Tekst() const;
    void UstawTekst(const QString &tekst);
    // A swatch's click: the colour dialog preset with the current colour.
    void WybierzKolor(bool napis);
    // The colour dialog; tests replace it.
    std::function<std::optional<velmo::TColor>(velmo::TColor)> wybierzKolor;

    QComboBox *cbTekst = nullptr;
    TKolorSwatch *shpKolorNapisu = nullptr;
    TKolorSwatch *shpKolorTla = nullptr;
    QPushButton *bOK = nullptr;
    QPushButton *bAnuluj = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void odswiezKolory();
    void potwierdz();
};

// A report row's note as the dialog edits it; a colour 0 leaves the dialog's own.
struct TUwagaWiersza
{
    QString Tekst;
    velmo::TColor Napis = 0, Tlo = 0;
};

// The dialog over `parent` for a note of the report kind `rodzaj`, preset with `uwaga`, shown
// modally: the accepted note, nothing on Cancel.
std::optional<TUwagaWiersza> EdytujUwageWiersza(QWidget *parent, std::int32_t rodzaj,
                                                const TUwagaWiersza &uwaga);
