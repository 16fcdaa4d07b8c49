#pragma once

#include <QDialog>

#include <cstdint>
#include <functional>
#include <optional>

class QLineEdit;
class QPushButton;

// "Wprowadź kierowcę": the identifier of a new driver, typed, decoded from an iButton code or read
// from a card. The caller reads `Wynik` (1 after "OK") and the text of `eID`.
class TODodajKierowce : public QDialog
{
    Q_OBJECT
public:
    explicit TODodajKierowce(QWidget *parent = nullptr);

    QLineEdit *eID = nullptr;
    QPushButton *bDekoduj = nullptr, *bCzytnik = nullptr, *bOk = nullptr, *bAnuluj = nullptr;
    int Wynik = 0;

    // The iButton code prompt: the typed code, nothing when cancelled ("Wprowadź kod pastylki (bez
    // początkowych zer)" by default).
    std::function<std::optional<QString>()> PodajKodPastylki;
    // The code turned into an identifier, nothing for a wrong code.
    std::function<std::optional<std::uint16_t>(const QString &kod)> DekodujPastylke;
    // The card reader dialog: the identifier read, 0 for none. Without one the button is disabled.
    std::function<std::uint16_t()> CzytajKarte;

    void bDekodujClick();
    void bCzytnikClick();
    void bOkClick();

protected:
    void showEvent(QShowEvent *event) override;
};
