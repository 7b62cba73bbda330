// Brings in the bundled opencv.js (several megabytes of WASM) the first time capture needs it,
// never at start. One load is shared; a script that did not load is forgotten so the next need
// tries again.
import { openCv } from "./opencv";

const SCRIPT_URL = "/opencv.js";

type Runtime = { onRuntimeInitialized?: () => void };

let loading: Promise<boolean> | null = null;

/**
 * Resolves true once `openCv()` answers, false when the script did not load or lacks a function.
 * Never resolves with the OpenCV object itself: it has a `then` of its own.
 */
export function loadOpenCv(): Promise<boolean> {
  if (openCv()) return Promise.resolve(true);
  loading ??= new Promise<boolean>((resolve) => {
    const script = document.createElement("script");
    script.src = SCRIPT_URL;
    script.async = true;
    script.onload = () => {
      const runtime = (globalThis as { cv?: Runtime }).cv;
      // The script leaves its runtime compiling; it calls back once the functions exist.
      if (openCv() || !runtime) resolve(openCv() !== null);
      else runtime.onRuntimeInitialized = () => resolve(openCv() !== null);
    };
    script.onerror = () => {
      script.remove();
      loading = null;
      resolve(false);
    };
    document.head.appendChild(script);
  });
  return loading;
}
