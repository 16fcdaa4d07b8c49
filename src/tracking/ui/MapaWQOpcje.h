#pragma once

#include "tracking/MapaWQOpcje.h"

#include <QDialog>

class QCheckBox;

// "Parametry dodatkowe": the extra options of the web-map tracking window. Made once at start,
// so its boxes always hold what MapaWQ.cfg says; the web-map window opens it modally and reads
// "Nie wybieraj wszystkich pojazdów po otwarciu okna" directly. "OK" writes the file, "Anuluj"
// reads it again.
class TOMapaWQOpcje : public QDialog
{
    Q_OBJECT
public:
    explicit TOMapaWQOpcje(QWidget *parent = nullptr);
    ~TOMapaWQOpcje() override;

    QCheckBox *cbGrupujPojazdy;
    QCheckBox *cbNieWybierajWszystkichPojazdow;

    void FormCreate();  // also the load of "Anuluj"
    void Button1Click(); // "OK"
    void Button2Click(); // "Anuluj"
};

extern TOMapaWQOpcje *OMapaWQOpcje;
