export { invoke, operate } from "./invoke";
export { listen, emit, emitTo, type HostEvents } from "./events";
export { currentWindow } from "./currentWindow";
export { installDragRegions } from "./dragRegion";
export type * from "./commands";
export type * from "./records";
