#pragma once

#include "shared/MainWindowLink.h"

#include <QMainWindow>

class frmMain : public QMainWindow, public MainWindowLink {
    Q_OBJECT
public:
    explicit frmMain(QWidget* parent = nullptr);
    void start();

    void setStatusPanelText(int, const QString&) override {}
    QString statusPanelText(int) const override { return {}; }
    bool isStatusBarVisible() const override { return true; }
    void setStatusBarVisible(bool) override {}
    void setMenuItemEnabled(const QString&, bool) override {}
    bool isMenuItemEnabled(const QString&) const override { return true; }
    bool isMenuItemChecked(const QString&) const override { return true; }
    void showChild(QWidget*) override {}
    void moveChild(QWidget*, int, int) override {}
    void closeChild(QWidget*) override {}
    QWidget* widget() override { return this; }
};
