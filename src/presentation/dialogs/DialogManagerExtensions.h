#pragma once

#include <string>
#include <typeinfo>

#include "core/services/Exceptions.h"
#include "platform/core/Task.h"
#include "presentation/dialogs/IDialogManager.h"

namespace Orvane::DialogManagerExtensions {

// CreateDialog for the class T, answered as a T; a dialog of another class is an
// InvalidCastException.
template <class T>
T& CreateDialog(IDialogManager& manager) {
    IDialog<>& dialog = manager.CreateDialog(typeid(T));
    T* typed = dynamic_cast<T*>(&dialog);
    if (typed == nullptr) throw InvalidCastException(std::string("The dialog is not a ") + typeid(T).name());
    return *typed;
}

// Shows the info dialog with the text and completes when it has hidden, whichever control
// closed it (the result is not read), or when it was destroyed first.
engine::Task<> ShowInfoDialog(IDialogManager& manager, std::string content);

}  // namespace Orvane::DialogManagerExtensions
