/** Resolves after `ms`: a step shown long enough to be seen, never a way to wait for an outcome. */
export const wait = (ms: number) => new Promise<void>((resolve) => setTimeout(resolve, ms));
