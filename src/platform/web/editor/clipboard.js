// Puts a link or a text on the clipboard where the browser lets the page;
// the promise says whether it did. The callers show it as well, to copy by
// hand: the game page's level-link.js, the editor's editor.js and
// editor-text.js. Uses nothing.
"use strict";

var ZenkClipboard = {
  copy: function (text) {
    if (!navigator.clipboard) return Promise.resolve(false);
    return navigator.clipboard.writeText(text).then(function () { return true; },
                                                    function () { return false; });
  },
};
