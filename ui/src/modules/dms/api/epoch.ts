// Bumped by every reset of the library: work started before a reset (a company switch) sees the
// change and drops its answer instead of writing one company's data into the next one's cells.
let epoch = 0;

export const currentEpoch = (): number => epoch;

export function bumpEpoch(): void {
  epoch += 1;
}
