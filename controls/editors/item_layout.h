#pragma once
// Where an item's caption sits next to its picture (item selector, keypad).
enum TItemLayout { ilCaptionLeft, ilCaptionRight, ilCaptionTop, ilCaptionBottom };
