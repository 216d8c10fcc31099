#pragma once

#include <QPointer>

namespace ui {

template <class T> QPointer<T>& dialogSlot() {
    static QPointer<T> instance;
    return instance;
}

// Every dialog exists at most once: this gives the open one, or makes it. A closed dialog is
// deleted, so the next call makes a fresh one.
template <class T> T& dialog() {
    QPointer<T>& instance = dialogSlot<T>();
    if (!instance)
        instance = new T();
    return *instance;
}

// The existing dialog of that kind, or nullptr.
template <class T> T* existingDialog() { return dialogSlot<T>().data(); }

} // namespace ui
