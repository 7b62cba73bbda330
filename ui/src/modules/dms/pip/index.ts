export { usePipController, PIP_LOAD_DELAY_MS, type PipController } from "./usePipController";
export { buildPipPayload, storedPayload, toPipDoc, type PipSources } from "./buildPipPayload";
