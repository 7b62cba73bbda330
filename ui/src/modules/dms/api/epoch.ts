// The library's reset generation (the kit's freshness rule), moved on by every reset of the
// library: work started before a reset (a company switch) sees the change and drops its answer
// instead of writing one company's data into the next one's cells.
import { generation } from "../../../kit/freshness";

const library = generation();

export const currentEpoch = library.current;

export const bumpEpoch = library.reset;
