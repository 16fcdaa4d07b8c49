#pragma once

#include "tracking/SledzenieTabela_Opcje.h"

#include <QDialog>

class QComboBox;
class QRadioButton;

// "Parametry": the fleet state table's period and category group. The table makes it with itself
// and reads the two controls whenever it needs an option; "OK" writes "SlTabOp.cfg" and closing
// loads the file again, so that a change that was not confirmed is undone.
class TOSledzenieTabela_Opcje : public QDialog
{
    Q_OBJECT
public:
    explicit TOSledzenieTabela_Opcje(QWidget *parent = nullptr);

    void Wczytaj(); // the file into the controls
    bool Zapisz();  // the controls into the file
    void Button1Click(); // "OK"
    void Button2Click(); // "Anuluj"
    void FormClose();

    // What the table reads.
    bool Ostatnie24h() const;
    std::int32_t GrupaKategorii() const;
    TSledzenieTabelaOpcje Opcje() const;

    QRadioButton *rbDoba, *rb24h;
    QComboBox *eKatPodzialu;

protected:
    void done(int r) override;
};
