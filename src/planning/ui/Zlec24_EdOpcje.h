#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;

// "Opcje" of daily orders: the automatic synchronisation with the server and the least interval
// between automatic imports. The week view creates it once and reads `cbAutoSyn` and the text of
// `Edit1` at every showing; every close, "Anuluj" and the close box alike, reads the file again,
// so only "OK" keeps a change.
class TOZlec24_EdOpcje : public QDialog
{
    Q_OBJECT
public:
    explicit TOZlec24_EdOpcje(QWidget *parent = nullptr);

    QCheckBox *cbAutoSyn = nullptr;
    QLineEdit *Edit1 = nullptr;
    QPushButton *Button1 = nullptr; // "OK"
    QPushButton *Button2 = nullptr; // "Anuluj"

    // The file into the controls (the interval as read).
    void WczytajOpcje();
    // The controls into the file; false (the user told) when it was not written.
    bool ZapiszOpcje();
    // Leaving the edit: below 15 or unreadable becomes 15.
    void Edit1Exit();

    void done(int result) override;
};
