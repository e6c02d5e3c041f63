// The commands of qmap-tool: each takes the arguments after its name and answers the exit status.
#pragma once

int DumpCommand(int argc, char** argv);
int ResaveCommand(int argc, char** argv);
int ConvertCommand(int argc, char** argv);
int RenderCommand(int argc, char** argv);
int PrintCommand(int argc, char** argv);
