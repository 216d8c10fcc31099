#pragma once

// How a sub-set's steps are opened: None before a mode is chosen, Complete to take an unfinished
// sub-set on from where its status stands, Modify to walk a finished one through every step again.
enum class OpenMode { None, Complete, Modify };
