#pragma once

#include "planning/Zlec24_EdSubl.h"

#include <QDialog>

#include <functional>

class QPushButton;
class QTableView;
class TOZlec24_EdSubl_Add;
class TZlec24EdSublModel;

// "Sublicencje zlecenia": the sub-licences of an order, or of a route when no order is given,
// changed in place; there is no result flag.
class TOZlec24_EdSubl : public QDialog
{
    Q_OBJECT
public:
    TOZlec24_EdSubl(const std::vector<TRekSublicencja> &lista, TRekBXML_Zlec24_Zlec *zlecenie,
                    TRekBXML_Zlec24_Trasa *trasa, QWidget *parent = nullptr);
    ~TOZlec24_EdSubl() override;

    // The dialog shown modally on an order's entries (the route, when given, only supplies its
    // area names) or, without an order, on the route's.
    static void Edytuj(QWidget *parent, const std::vector<TRekSublicencja> &lista,
                       TRekBXML_Zlec24_Zlec *zlecenie, TRekBXML_Zlec24_Trasa *trasa);

    TZlec24EdSublLogika Logika;
    QTableView *Ekran = nullptr;
    TZlec24EdSublModel *Model = nullptr;
    QPushButton *Button1 = nullptr, *Button2 = nullptr, *Button3 = nullptr;

    // How "Dodaj" shows its dialog (none: modally); tests answer it themselves.
    std::function<void(TOZlec24_EdSubl_Add &)> PokazDodawanie;

    void Button1Click(); // "Dodaj"
    void Button2Click(); // "Usuń"
    void Odswiez();
    // The data row of the grid's current row (1 = the first entry), 0 when none.
    int BiezacyWiersz() const;
};
