#pragma once
// "Edycja ustawień pojazdu": the limits the fleet server keeps for a vehicle and relays to its
// device (speed, temperatures, engine speeds), the fuel counter scale (bytes 1..3 of KS21) and the
// ranges of its six thermometers. "Zapisz ustawienia" sends the ranges only when one was changed,
// then the limits with KS21; "Zapisz innym" sends the limits to the chosen vehicles without KS21
// (each keeps its own scale) and the ranges to them always.

#include "fleet/UstawieniaPojazduLogika.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QDialog>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TOEdycjaPojazdu_DefParams1 : public QDialog
{
    Q_OBJECT
public:
    explicit TOEdycjaPojazdu_DefParams1(QWidget *parent = nullptr);

    // Shows the dialog for the vehicle modally and frees it afterwards (the vehicle editor's
    // button).
    static void Otworz(QWidget *parent, std::int32_t sn);

    std::int32_t SN = 0;
    // KS21 as read (0 when absent) and the twelve range values as read.
    std::int32_t KS21 = 0;
    velmo::flota::TZakresyTermometrow Zakresy{};

    QGroupBox *gAlarmowe = nullptr;
    QLineEdit *eMaxV = nullptr;
    QLineEdit *eMaxTemp = nullptr;
    QLineEdit *eMinTemp = nullptr;
    QGroupBox *gSkala = nullptr;
    QLineEdit *eLPalSkala = nullptr;
    QGroupBox *gObroty = nullptr;
    QLineEdit *eRPMJal = nullptr;
    QLineEdit *eRPML = nullptr;
    QLineEdit *eRPMH = nullptr;
    QLineEdit *eMaxRPM = nullptr;
    QGroupBox *gTermometry = nullptr;
    std::array<QLineEdit *, 6> eTN{};
    std::array<QLineEdit *, 6> eTMin{};
    std::array<QLineEdit *, 6> eTMax{};
    QCheckBox *cbGrup1 = nullptr;
    QCheckBox *cbGrupTermom = nullptr;
    QPushButton *bZapisz = nullptr;
    QPushButton *bZapiszInnym = nullptr;

    // What the dialog reaches, replaceable for tests; the server access and the shared vehicle
    // picker by default.
    struct TUslugi
    {
        std::function<bool()> prawoEdycji; // PojazdyEd
        // PobierzUstawieniaPojazdu: the status and the answer text
        std::function<int(std::int32_t sn, QByteArray &odpowiedz)> pobierzUstawienia;
        // TermometryPojazdu: the status and six names
        std::function<int(std::int32_t sn, QStringList &nazwy)> nazwyTermometrow;
        // ZakresyTermometrowPojazdu read: the status and the twelve values
        std::function<int(std::int32_t sn, velmo::flota::TZakresyTermometrow &zakresy)>
                pobierzZakresy;
        // ZakresyTermometrowPojazdu save: the lines after the session line
        std::function<int(const QByteArrayList &linie)> zapiszZakresy;
        velmo::flota::TZapiszUstawienia zapiszUstawienia;
        // The vehicle ids chosen with the given ones marked; nothing when cancelled.
        std::function<std::optional<std::vector<std::int32_t>>(const std::vector<std::int32_t> &)>
                wybierzPojazdy;
    };
    TUslugi uslugi;

    // The showing: the settings, the thermometer names, their ranges, the editing right.
    void UstawSN(std::int32_t sn);
    void ZapiszClick();
    void ZapiszInnymClick();

    // What the fields hold now.
    velmo::flota::TLimityUstawien Limity() const;
    velmo::flota::TZakresyTermometrow WpisaneZakresy() const;
};
