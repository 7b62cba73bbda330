// Runs `start` once, after the page has drawn its first frame: the login window's first screen is
// in its HTML, and the app's script work would otherwise come before that frame. A hidden page
// draws no frames, so it starts at once, or as soon as it is hidden, and its listeners are in place.
export function afterFirstFrame(start: () => void): void {
  let started = false;
  const onHidden = () => {
    if (document.visibilityState === "hidden") run();
  };
  function run() {
    if (started) return;
    started = true;
    document.removeEventListener("visibilitychange", onHidden);
    start();
  }
  if (document.visibilityState === "hidden") return run();
  document.addEventListener("visibilitychange", onHidden);
  // A frame's callbacks run before it is drawn; a task queued from one runs after.
  requestAnimationFrame(() => setTimeout(run));
}
