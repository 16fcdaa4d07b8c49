#pragma once

#include "core/TColor.h"
#include "planning/Zlec24_EdZlec.h"
#include "planning/Zlec24_KontrolaKorytarza.h"
#include "server/Sublicencje.h"
#include "tables/BXML_Zlec24_Trasy.h"
#include "tables/BXML_Zlec24_Zlec.h"

#include <QDialog>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;

// "Dodaj ładunek": one load line of a daily order, its name picked from the names the orders
// already carry or typed anew.
class TOZlec24_AddLadZlec : public QDialog
{
    Q_OBJECT
public:
    explicit TOZlec24_AddLadZlec(QWidget *parent = nullptr);

    QComboBox *eLadunek = nullptr;
    QLineEdit *ePojemnosc = nullptr, *eWaga = nullptr;
    QPushButton *Button1 = nullptr, *Button2 = nullptr; // "OK", "Anuluj"
};

// "Zlecenie": one daily order edited for the week view, which shows it modally and frees it. The
// pickers write into the order at once; "OK" stores the texts and sets Wynik. What it computes is
// the logic's (`Logika`).
class TOZlec24_EdZlec : public QDialog
{
    Q_OBJECT
public:
    TOZlec24_EdZlec(TRekBXML_Zlec24_Zlec &zlecenie, TOBXML_Zlec24_Zlec &tabela,
                    const std::vector<TRekSublicencja> &sublicencje, QWidget *parent = nullptr);
    ~TOZlec24_EdZlec() override;

    TZlec24EdZlec Logika;
    const std::vector<TRekSublicencja> &Sublicencje;
    int Wynik = 0; // 1 after "OK"

    // The route editor on a route of the editor's table, in the week view's editing command
    // (route editor, save, the orders' update): set by the week view.
    std::function<void(TRekBXML_Zlec24_Trasa &, TOBXML_Zlec24_Trasy &)> EdytujTrase;

    // The route editor in a mode ('E' edit, 'P' view) on a route record, true after "OK"; the
    // sub-licence dialog on the order's list, with the route whose points give the end areas.
    static bool OtworzTrase(QWidget *parent, TRekBXML_Zlec24_Trasa &trasa, char tryb,
                            const std::vector<TRekSublicencja> &sublicencje);
    static void OtworzSublicencje(QWidget *parent, const std::vector<TRekSublicencja> &sublicencje,
                                  TRekBXML_Zlec24_Zlec &zlecenie, TRekBXML_Zlec24_Trasa *trasa);
    // Tests put their own in place of those two windows (none set: the windows).
    static inline std::function<bool(QWidget *, TRekBXML_Zlec24_Trasa &, char tryb,
                                     const std::vector<TRekSublicencja> &)>
            OknoTrasy;
    static inline std::function<void(QWidget *, const std::vector<TRekSublicencja> &,
                                     TRekBXML_Zlec24_Zlec &, TRekBXML_Zlec24_Trasa *)>
            OknoSublicencji;

    // The pickers; by default the program's own. Vehicle: its serial and name; route and driver:
    // the chosen name; colour: the chosen one. Nothing when cancelled.
    std::function<std::optional<std::pair<std::int32_t, QString>>()> WybierzPojazd;
    std::function<std::optional<QString>()> WybierzTrase;
    std::function<std::optional<QString>()> WybierzKierowce;
    std::function<std::optional<velmo::TColor>(velmo::TColor)> WybierzKolor;
    // The vehicle's name by serial; by default the name caches'.
    std::function<QString(std::int32_t sn)> NazwaPojazdu;
    // "Wybierz klienta" of the transport list: the chosen line, nothing when cancelled; by
    // default the list window.
    std::function<std::optional<int>(const QStringList &)> WybierzKlienta;
    // The vehicle's first category name for the transport list; by default the vehicle base's.
    std::function<QString(std::int32_t sn)> KategoriaPojazdu;
    // The corridor control's services (dialog, corridor editor, server); empty members the
    // program's own.
    TZlec24KontrolaKorytarza::TUslugi UslugiKorytarza;
    // How a dialog of this window ("Dodaj ładunek") is shown: modally (none set), or by tests.
    std::function<int(QDialog &)> PokazDialog;

    QLineEdit *eTrasa = nullptr, *ePojazd = nullptr, *eData = nullptr, *eNrZlec = nullptr,
              *eKierowca = nullptr, *eTel = nullptr, *eOpis = nullptr;
    QToolButton *SpeedButton1 = nullptr, *XPSpeedButton1 = nullptr, *XPSpeedButton2 = nullptr,
                *BitBtn1 = nullptr, *BitBtn7 = nullptr;
    QComboBox *eNaczepa = nullptr;
    QListWidget *eLadunek = nullptr;
    QLabel *ImTlo = nullptr, *lDataUtworzenia = nullptr;
    QPushButton *Button1 = nullptr, *Button2 = nullptr, *Button3 = nullptr, *Button4 = nullptr,
                *Button5 = nullptr, *Button6 = nullptr, *Button7 = nullptr, *Button8 = nullptr;

    // The fill from the order (at every showing; tests call it).
    void FormShow();
    void UstawPrzyciskiTrasy();
    void PokazKolor();

    void ePojazdClick();
    void eTrasaClick();
    void eKierowcaClick();
    void ImTloClick();
    void Button3Click(); // "Dodaj"
    void Button4Click(); // "Usuń"
    void BitBtn1Click(); // the route on the map
    void Button7Click(); // "Edytuj"
    void Button5Click(); // "Ustal dostęp sublicencjom"
    void Button1Click(); // "OK"
    void Button2Click(); // "Anuluj"
    void Button6Click(); // "Wydruk": the transport list
    void Button8Click(); // "Dodaj kontrolę korytarza"
    // "Dodaj ładunek" prepared with the load names of the table.
    void PokazDodajLadunek(TOZlec24_AddLadZlec &d);

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void zbuduj();
    int pokazDialog(QDialog &d);
};
