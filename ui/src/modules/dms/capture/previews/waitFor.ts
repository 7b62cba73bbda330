// One event of an element, bounded in time, so a file that never loads cannot hold an upload.
export function waitForEvent(target: EventTarget, event: string, timeoutMs: number, failOn: string[] = ["error"]): Promise<void> {
  return new Promise((resolve, reject) => {
    const done = (outcome: () => void) => () => {
      clearTimeout(timer);
      target.removeEventListener(event, onEvent);
      for (const name of failOn) target.removeEventListener(name, onFail);
      outcome();
    };
    const onEvent = done(resolve);
    const onFail = done(() => reject(new Error(`${event}: the element reported an error`)));
    const timer = setTimeout(done(() => reject(new Error(`${event}: no answer within ${timeoutMs} ms`))), timeoutMs);
    target.addEventListener(event, onEvent);
    for (const name of failOn) target.addEventListener(name, onFail);
  });
}
