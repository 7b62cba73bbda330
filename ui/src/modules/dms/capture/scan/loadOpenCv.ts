// Brings in the bundled opencv.js (several megabytes of WASM) the first time capture needs it,
// never at start. One load is shared; a script that did not load is forgotten so the next need
// tries again.
import { openCv } from "./opencv";

const SCRIPT_URL = "/opencv.js";

/** How long capture waits for the runtime to be ready before going on without it. */
export const OPENCV_READY_BOUND_MS = 30_000;

type Runtime = { onRuntimeInitialized?: () => void };

let loading: Promise<boolean> | null = null;

/**
 * Resolves true once `openCv()` answers, false when the script did not load, lacks a function or
 * its runtime is not ready within the bound (a later call answers true once it is).
 * Never resolves with the OpenCV object itself: it has a `then` of its own.
 */
export function loadOpenCv(): Promise<boolean> {
  if (openCv()) return Promise.resolve(true);
  loading ??= new Promise<boolean>((resolve) => {
    const bound = setTimeout(() => {
      console.warn("OpenCV was not ready in time: capture goes on without it");
      resolve(false);
    }, OPENCV_READY_BOUND_MS);
    const settle = (ready: boolean) => {
      clearTimeout(bound);
      resolve(ready);
    };
    const script = document.createElement("script");
    script.src = SCRIPT_URL;
    script.async = true;
    script.onload = () => {
      const runtime = (globalThis as { cv?: Runtime }).cv;
      // The script leaves its runtime compiling; it calls back once the functions exist.
      if (openCv() || !runtime) settle(openCv() !== null);
      else runtime.onRuntimeInitialized = () => settle(openCv() !== null);
    };
    script.onerror = () => {
      script.remove();
      loading = null;
      settle(false);
    };
    document.head.appendChild(script);
  });
  return loading;
}
