// Pipfold's page script: the module's settings, the loading mark, messages in words, the service worker.
"use strict";

(function () {
  var status = document.getElementById("status");
  var message = document.getElementById("message");

  function fail(text) {
    status.hidden = false;
    status.className = "failed";
    message.textContent = text;
  }

  // A browser without WebGL (or with it turned off) gets a message in words before the module loads.
  function hasWebGl() {
    try {
      var probe = document.createElement("canvas");
      return !!(window.WebGLRenderingContext && (probe.getContext("webgl") || probe.getContext("experimental-webgl")));
    } catch (e) {
      return false;
    }
  }

  window.Module = {
    canvas: document.getElementById("canvas"),
    // The game's log lines go to the console.
    print: function (line) { console.log(line); },
    printErr: function (line) { console.warn(line); },
    pipfoldFirstFrame: function () {
      status.hidden = true;
      window.pipfoldFirstFrameAt = performance.now();
    },
    pipfoldFail: function (text) {
      fail("Pipfold cannot start: " + text);
    },
    onAbort: function () {
      fail("Pipfold stopped because of an error. Reload the page to play on: your game was saved.");
    },
  };

  // The module is loaded only where it can run; elsewhere the page says why in words.
  if (typeof WebAssembly !== "object") {
    fail("Pipfold needs a browser that runs WebAssembly. Please update this browser or try another one.");
  } else if (!hasWebGl()) {
    fail("Pipfold needs WebGL to draw the game, and this browser has it turned off or does not have it. " +
         "Turn on hardware acceleration in the browser's settings, or try another browser.");
  } else {
    var script = document.createElement("script");
    script.src = "pipfold.js";
    script.async = true;
    script.onerror = function () {
      fail("Pipfold could not be loaded. Check the connection and reload the page.");
    };
    document.body.appendChild(script);
  }

  // The service worker keeps the whole build, so the game starts with no network. It needs https or
  // localhost; elsewhere the game still plays, online only.
  if ("serviceWorker" in navigator && window.isSecureContext) {
    window.addEventListener("load", function () {
      navigator.serviceWorker.register("sw.js").catch(function (e) {
        console.warn("Pipfold: the service worker could not be registered: " + e);
      });
    });
  }
})();
